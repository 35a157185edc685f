#!/usr/bin/env bash
# The X server goes away under the launcher (LOST_WHILE=idle: on the main screen; running: while the
# emulator runs): the launcher ends as a start without graphics does, with its three lines and exit code
# 1, and the files it had written stay as they were.
source "$(dirname "$0")/replay_session.sh"

lost_while=${LOST_WHILE:?LOST_WHILE is idle or running}

make_run_folder
printf -- '-verbose 0\r\n-msx2\r\n-video 1\r\n-keepme\r\n' | put_file FMSX.CFG
# The stand-in keeps the option file the launch wrote and runs until the test has taken the server away
# (it writes GONE.TXT then), or 20 s at most.
put_program FMSX-DOS.EXE <<'STAND_IN'
#!/bin/sh
cp FMSX.CFG SEEN.CFG
echo run >RUNS.TXT
tries=400
while [ ! -e GONE.TXT ] && [ "$tries" -gt 0 ]; do
  sleep 0.05
  tries=$((tries - 1))
done
STAND_IN
cp "$run_dir/FMSX.CFG" "$work/FMSX.CFG.start"
run_replay

start_program 600 80 start.png
point_at 600 20
expect_screen start.png
case "$lost_while" in
  idle) want_cfg=$work/FMSX.CFG.start ;;
  running)
    xdo key Return || fail "xdotool could not type"
    wait_for 10 test -f "$run_dir/RUNS.TXT" || fail "the emulator did not start"
    want_cfg=$run_dir/SEEN.CFG
    ;;
  *) fail "unknown LOST_WHILE $lost_while" ;;
esac
kill "$XVFB_PID" || fail "could not end the X server"
wait_exit "$XVFB_PID" 10 || fail "the X server did not end"
: >"$run_dir/GONE.TXT"

wait_exit "$program_pid" 10 || fail "the program did not end"
[ "$exit_status" -eq 1 ] || fail "the program ended with $exit_status, not 1"
printed=$(cat "$run_dir/out.txt")
[ "$printed" = "$(printf 'ERROR: Graphics initialization error\n       GUI initialization unsuccesful\n       Program halted')" ] ||
  fail "the program printed \"$printed\""
expect_file FMSX.CFG "$want_cfg"
echo "the X server went away while $lost_while: three lines, exit 1, FMSX.CFG kept"
