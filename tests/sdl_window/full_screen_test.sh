#!/usr/bin/env bash
# Full screen in the real window (on an Xvfb of its own), with a window manager that does full screen
# (openbox, of our own starting): F11 and Alt+Enter each switch it on and off. After every switch the
# window's size is checked, the picture stands at its whole factor on black, and a pointer movement and a
# click land on the screen pixel under them, and the desktop's cursor is the pointer at the factor. The keys
# give the program no keystroke. Skips (77) when a tool is missing.
set -uo pipefail

program=${1:?usage: full_screen_test.sh EVENT_ECHO_PROGRAM CURSOR_PROBE}
cursor_probe=${2:?usage: full_screen_test.sh EVENT_ECHO_PROGRAM CURSOR_PROBE}
source "$(dirname "${BASH_SOURCE[0]}")/../window/window_lib.sh"
need_tools xdotool xwd xwininfo xprop od
start_x_server

# The window manager with its stock settings, none of the user's. It and then the window can take several
# seconds to come up on a machine busy with the rest of the suite; how soon is not what this test is about.
start_window_manager

start_windowed_program 30 "$program" --onlyvisible

expect ready

# The window at width x height shows the picture at its whole factor, centred on black: the white line's
# first pixel at the picture's corner, black just outside it, blue inside.
expect_picture() {
  local size=$1 factor=$2
  wait_for 5 window_size_is "$size" || fail "the window is $(window_size), not $size"
  local width=${size%x*} height=${size#*x}
  left=$(((width - 640 * factor) / 2))
  top=$(((height - 480 * factor) / 2))
  scale=$factor
  pixel_ok() { [ "$(pixel_at "$left" "$top")" = ffffff ] && [ "$(pixel_at $((left + 40)) $((top + 400)))" = 0000aa ]; }
  wait_for 5 pixel_ok || fail "at $size the picture's corner is not at $left,$top"
  if ((left > 0)); then
    [ "$(pixel_at $((left - 1)) "$top")" = 000000 ] || fail "at $size the border left of the picture is not black"
  fi
  if ((top > 0)); then
    [ "$(pixel_at "$left" $((top - 1)))" = 000000 ] || fail "at $size the border above the picture is not black"
  fi
}
# The pointer over screen pixel x, y, then a click there.
click_screen_pixel() {
  xdo mousemove --window "$window" $((left + $1 * scale + scale / 2)) $((top + $2 * scale + scale / 2))
  expect "mouse $1 $2 0"
  wait_for 5 cursor_is "$scale" "0 0" "${arrow[@]}" ||
    fail "the desktop's cursor is not the arrow at ${scale}x at $(window_size): $(cat "$work/cursor.seen")"
  xdo mousedown 1 && expect "mouse $1 $2 1"
  xdo mouseup 1 && expect "mouse $1 $2 0"
}

expect_picture 1280x960 2
xdo windowactivate --sync "$window" || fail "could not activate the window"
key_mark=$next_line
# On the 1600 x 1200 X screen full screen is factor 2 with a border of 160 x 120.
xdo key F11
expect_picture 1600x1200 2
click_screen_pixel 100 50
xdo key F11
expect_picture 1280x960 2
click_screen_pixel 300 200
xdo key alt+Return
expect_picture 1600x1200 2
click_screen_pixel 10 470
xdo key KP_Enter alt+Return
expect_picture 1280x960 2
click_screen_pixel 630 5

# Only Escape and the plain keypad Enter gave keystrokes: the switches gave none.
xdo key Escape && expect "key 27 1"
keys=$(tail -n +"$key_mark" "$work/out" | grep '^key ' | tr '\n' ' ')
[ "$keys" = "key 13 28 key 27 1 " ] || fail "the keys gave the keystrokes $keys"
wait_exit "$program_pid" 5 || fail "the program did not end after Escape"
[ "$exit_status" -eq 0 ] || fail "the program ended with $exit_status"
echo "full screen test passed on $DISPLAY"
