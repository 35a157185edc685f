#!/usr/bin/env bash
# Without a window manager, with the focus on the root window, the keys go to the window under the pointer:
# a window gets them without ever being given the focus. Return held down with the pointer elsewhere and
# then brought into the window by the pointer is no keystroke there, however long the server repeats it;
# once let go of, one press of Return launches once.
source "$(dirname "$0")/window_driver.sh"

make_run_folder
put_file FMSX-DOS.EXE <<'STAND_IN'
#!/bin/sh
echo run >>RUNS.TXT
STAND_IN
chmod +x "$run_dir/FMSX-DOS.EXE" "$replay_dir/FMSX-DOS.EXE"
run_replay

start_program 600 80 start.png
point_at 600 20
expect_screen start.png

runs() {
  if [ -f "$run_dir/RUNS.TXT" ]; then wc -l <"$run_dir/RUNS.TXT"; else echo 0; fi
}
window_viewable() {
  xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"
}

root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
xdo windowfocus --sync "$root" || fail "could not give the root window the keyboard focus"
((window_left > 0 && window_top > 0)) || fail "no room beside the window for the pointer"
xdo mousemove $((window_left / 2)) $((window_top / 2)) || fail "xdotool could not move the pointer"
# Held past the server's repeat delay, so the repeats are coming when the pointer enters.
xdo keydown Return || fail "xdotool could not press"
sleep 1
point_at 600 20
sleep 2
[ "$(runs)" -eq 0 ] || fail "the held key brought in by the pointer launched: $(runs) runs"
xdo keyup Return || fail "xdotool could not release"
expect_screen start.png

xdo key Return || fail "xdotool could not type"
wait_for 10 eval '[ "$(runs)" -ge 1 ]' || fail "Return after the key was let go of did not launch"
wait_for 10 window_viewable || fail "the window did not come back"
sleep 3
[ "$(runs)" -eq 1 ] || fail "one Return after the key was let go of ran the emulator $(runs) times"

xdo windowfocus --sync "$window" || fail "could not give the window the keyboard focus"
read_geometry
point_at 600 20
expect_screen start.png
xdo key Escape || fail "xdotool could not type"
sleep 0.3
xdo key Return || fail "xdotool could not type"
expect_exit
echo "keys through the pointer passed on $DISPLAY"
