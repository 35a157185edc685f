#!/usr/bin/env bash
# The launcher is sent END_SIGNAL (TERM, HUP or INT) while the emulator runs, a stand-in that has started a
# child of its own as the bridge starts openMSX: the launcher ends by that signal and no process of the
# emulator's group is left running.
source "$(dirname "$0")/replay_session.sh"

end_signal=${END_SIGNAL:?END_SIGNAL is TERM, HUP or INT}
make_run_folder
# The child takes the break key as a program started by a program does, not ignored as a shell's
# background job would.
put_program FMSX-DOS.EXE <<'STAND_IN'
#!/bin/sh
env --default-signal=INT sleep 30 &
cut -d' ' -f5 /proc/$$/stat >GROUP.TXT
wait
STAND_IN
run_replay

# The processes of group $1 that have not ended (one not yet collected by its new parent has).
running_in_group() {
  local stat line fields
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    read -r -a fields <<<"${line##*) }"
    [ "${fields[2]}" = "$1" ] && [ "${fields[0]}" != Z ] && echo "${stat//[^0-9]/}"
  done
}

start_program 600 80 start.png
point_at 600 20
expect_screen start.png
xdo key Return || fail "xdotool could not type"
wait_for 10 test -s "$run_dir/GROUP.TXT" || fail "the emulator did not start"
group=$(cat "$run_dir/GROUP.TXT")
[ "$group" != "$program_pid" ] || fail "the emulator runs in the launcher's process group"
[ "$(running_in_group "$group" | wc -l)" -eq 2 ] || fail "the emulator's group is not the emulator and its child"
kill -"$end_signal" "$program_pid" || fail "could not signal the launcher"
wait_exit "$program_pid" 10 || fail "the launcher did not end"
[ "$exit_status" -eq $((128 + $(kill -l "$end_signal"))) ] ||
  fail "the launcher ended with $exit_status, not by SIG$end_signal"
left=$(running_in_group "$group")
[ -z "$left" ] || fail "left running: $(ps -o pid,stat,args -p "$(echo $left | tr ' ' ,)")"
echo "SIG$end_signal ended the launcher and its emulator's whole group"
