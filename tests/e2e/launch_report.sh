#!/usr/bin/env bash
# What the launcher tells of an emulator run once its window is back (REPORT_CASE: said, a message on
# standard error and exit 1; killed, ended by SIGKILL; notice, a notice and exit 0; silent, exit 0 and no
# box): the window shows the replay's box, the right button closes it, and what the emulator wrote on
# standard error reaches the launcher's.
source "$(dirname "$0")/replay_session.sh"

report_case=${REPORT_CASE:?REPORT_CASE is said, killed, notice or silent}
case "$report_case" in
  said) body='echo "openmsx: Fatal error: no such ROM" >&2; exit 1' ;;
  killed) body='kill -KILL $$' ;;
  notice) body='echo "State saved to slot 3" >&$TOLVEX_NOTICE_FD' ;;
  silent) body='exit 0' ;;
  *) fail "unknown REPORT_CASE $report_case" ;;
esac

make_run_folder
printf '#!/bin/sh\n%s\n' "$body" | put_program FMSX-DOS.EXE
run_replay

start_program 600 80 start.png
point_at 600 20
expect_screen start.png
xdo key Return || fail "xdotool could not type"
expect_screen report.png
xdo mousedown 3 && gesture_pause 0.08 && xdo mouseup 3 || fail "xdotool could not click"
expect_screen after.png
xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit
if [ "$report_case" = said ]; then
  grep -q -x -F "openmsx: Fatal error: no such ROM" "$run_dir/err.txt" ||
    fail "the emulator's message did not reach the launcher's standard error: $(cat "$run_dir/err.txt")"
fi
echo "the launch report ($report_case) showed as the replay's"
