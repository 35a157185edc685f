#!/usr/bin/env bash
# Without a window manager, with the focus on the root window, the keys go to the window under the pointer:
# a window gets them without ever being given the focus. Return held down with the pointer elsewhere and
# then brought into the window by the pointer is no keystroke there, however long the server repeats it;
# once let go of, one press of Return launches once.
source "$(dirname "$0")/replay_session.sh"

make_run_folder
put_program FMSX-DOS.EXE <<'STAND_IN'
#!/bin/sh
echo run >>RUNS.TXT
STAND_IN
run_replay

start_program 600 80 start.png
point_at 600 20
expect_screen start.png

runs() { lines_in "$run_dir/RUNS.TXT"; }
# At least $2 presses of the held key noted in $1: the server's repeats of it.
presses_at_least() { (($(key_presses_in "$1") >= $2)); }

root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdo windowfocus --sync "$root" || fail "could not give the root window the keyboard focus"
((window_left > 0 && window_top > 0)) || fail "no room beside the window for the pointer"
xdo mousemove $((window_left / 2)) $((window_top / 2)) || fail "xdotool could not move the pointer"
# Held past the server's repeat delay, so the repeats are coming when the pointer enters.
watch_keys "$work/root-keys.txt" root
watch_keys "$work/window-keys.txt" "$window"
xdo keydown Return || fail "xdotool could not press"
wait_for 10 presses_at_least "$work/root-keys.txt" 3 || fail "the server does not repeat the held Return"
point_at 600 20
# Fifty repeats (two seconds at the server's 25 a second) reach the window while the key is held.
wait_for 20 presses_at_least "$work/window-keys.txt" 50 ||
  fail "the held Return's repeats did not reach the window under the pointer ($(key_presses_in "$work/window-keys.txt") seen)"
[ "$(runs)" -eq 0 ] || fail "the held key brought in by the pointer launched: $(runs) runs"
xdo keyup Return || fail "xdotool could not release"
expect_screen start.png

xdo key Return || fail "xdotool could not type"
wait_for 10 eval '[ "$(runs)" -ge 1 ]' || fail "Return after the key was let go of did not launch"
wait_for 10 window_viewable || fail "the window did not come back"

xdo windowfocus --sync "$window" || fail "could not give the window the keyboard focus"
read_geometry
point_at 600 20
expect_screen start.png
xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit
# The program has ended, so it has read every key it was given: a launch by the held key's repeats or a
# second launch by the one Return would be counted by now.
[ "$(runs)" -eq 1 ] || fail "one Return after the key was let go of ran the emulator $(runs) times"
echo "keys through the pointer passed on $DISPLAY"
