#!/usr/bin/env bash
# The window on a desktop: resized larger and smaller it keeps the screen in whole pixels, centred on
# black, and the mouse still lands where it points; its close button asks "Sure to kuit?" like the exit
# button's Escape, and Enter then ends the program. No tolvex.cfg: the image directories are the
# program's own folder.
source "$(dirname "$0")/replay_session.sh"

make_run_folder
run_replay

start_program 600 80 start.png
[ "$factor" -eq 2 ] && [ "$window_width" -eq 1280 ] && [ "$window_height" -eq 960 ] ||
  fail "the window opened at $window_width x $window_height, not at twice the screen"
point_at 600 20
expect_screen start.png

# Room for factor 2 with a border of 60 x 20, then for factor 1 only, with 230 x 60; the window stays
# at 160, 120 on the 1600 x 1200 X screen.
for size in 1400x1000 1100x600; do
  resize_window "${size%x*}" "${size#*x}"
  # The pointer stays where it was on the desktop, which is now a different screen pixel.
  point_at 600 20
  expect_screen start.png
done
click_at 172 112
expect_screen video1.png

"$x_client" close "$window" || fail "the window could not be asked to close"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit

printf 'rpath %s\r\ndpath %s\r\ntpath %s\r\n' "$dos_dir" "$dos_dir" "$dos_dir" >"$work/tolvex.cfg"
expect_file tolvex.cfg "$work/tolvex.cfg"
expect_file FMSX.CFG "$replay_dir/FMSX.CFG"
grep -q -x -F -e $'-video 1\r' "$run_dir/FMSX.CFG" || fail "FMSX.CFG does not hold the Video click"
echo "desktop manners passed on $DISPLAY"
