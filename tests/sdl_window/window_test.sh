#!/usr/bin/env bash
# The real window on an X server of its own (on an Xvfb of its own): the echo program runs in it, xdotool
# moves, clicks and types, and what the program prints must be the 640 x 480 screen pixels under the
# pointer after the window's scaling, and the BIOS keystrokes of the keys typed; the desktop's cursor is the
# program's pointer at the window's scale. Skips (77) when the X tools are missing.
set -uo pipefail

program=${1:?usage: window_test.sh EVENT_ECHO_PROGRAM CURSOR_PROBE}
cursor_probe=${2:?usage: window_test.sh EVENT_ECHO_PROGRAM CURSOR_PROBE}
source "$(dirname "${BASH_SOURCE[0]}")/../window/window_lib.sh"
need_tools xdotool xwd xwininfo od
start_x_server

start_windowed_program 10 "$program"

# The echo program fills the screen with blue (colour 1) and draws a white line from the top left corner;
# a click sent before the first frame shows can be lost, so nothing is sent until it is there.
wait_for 10 pixel_is 200 600 0000aa || fail "the first frame never showed (pixel 200,600: $(pixel_at 200 600))"

[ "$(window_size)" = 1280x960 ] || fail "the window opened at $(window_size), not twice the screen"
pixel_is 0 0 ffffff && pixel_is 1 1 ffffff || fail "screen pixel 0,0 is not a 2 x 2 block at the corner"

# The next keystroke line must be this one: keys that give no keystroke leave nothing in between.
expect_next_key() {
  expect "$1"
  local before
  before=$(head -n $((next_line - 2)) "$work/out" | tail -n +"$key_mark" | grep '^key ')
  [ -z "$before" ] || fail "unexpected keystrokes before \"$1\": $before"
  key_mark=$next_line
}

expect ready
move() { xdo mousemove --window "$window" "$1" "$2"; }

# At 2x: window pixel 2x + 1 is screen pixel x; the range the program set (0-638 x 0-478) clamps.
move 201 101 && expect "mouse 100 50 0"
# The desktop draws the pointer: its cursor is the arrow at 2x with the tip at the hot spot, and the picture
# beneath has none of it.
wait_for 5 cursor_is 2 "0 0" "${arrow[@]}" || fail "the desktop's cursor is not the arrow at 2x: $(cat "$work/cursor.seen")"
pixel_is 202 102 0000aa || fail "the pointer was drawn into the picture at screen pixel 101,51 ($(pixel_at 202 102))"
move 0 0 && expect "mouse 0 0 0"
move 1279 959 && expect "mouse 638 478 0"
move 641 480 && expect "mouse 320 240 0"

# Buttons: left bit 0, right bit 1, middle bit 2, held together; xdotool's 3 is the right button.
xdo mousedown 1 && expect "mouse 320 240 1"
xdo mousedown 3 && expect "mouse 320 240 3"
xdo mouseup 1 && expect "mouse 320 240 2"
xdo mouseup 3 && expect "mouse 320 240 0"
xdo mousedown 2 && expect "mouse 320 240 4"
xdo mouseup 2 && expect "mouse 320 240 0"
# A click whose press and release arrive together is still seen pressed.
xdo click 1 && expect "mouse 320 240 1" && expect "mouse 320 240 0"

# Resized to 1000 x 700 the picture is at 1x, centred with a border of 180 x 110.
xdo windowsize "$window" 1000 700
wait_for 5 window_size_is 1000x700 || fail "the window did not take the new size"
move 480 310 && expect "mouse 300 200 0"
move 817 587 && expect "mouse 637 477 0"
move 5 5 && expect "mouse 0 0 0"
move 995 695 && expect "mouse 638 478 0"
move 181 111 && expect "mouse 1 1 0"
wait_for 5 pixel_is 180 110 ffffff || fail "screen pixel 0,0 not at 180,110 after the resize"
pixel_is 179 110 000000 && pixel_is 180 109 000000 || fail "the border around the picture is not black"
pixel_is 200 210 0000aa || fail "the picture's inside is not blue after the resize"
wait_for 5 cursor_is 1 "0 0" "${arrow[@]}" || fail "the desktop's cursor is not the arrow at 1x: $(cat "$work/cursor.seen")"

xdo windowfocus --sync "$window" || fail "could not focus the window"
key_mark=$next_line
xdo type 'aZ' && expect_next_key "key 97 30" && expect_next_key "key 90 44"
xdo key ctrl+c && expect_next_key "key 3 46"
# Alt+letter gives text on X as well; it must give no keystroke.
xdo key alt+x k && expect_next_key "key 107 37"
xdo key Return F10 Up KP_Enter BackSpace Tab shift+Tab space
for line in "key 13 28" "key 0 68" "key 0 72" "key 13 28" "key 8 14" "key 9 15" "key 0 15" "key 32 57"; do
  expect_next_key "$line"
done
# Characters beyond the keymap (xdotool remaps a spare key for them) race the client's reading of the new
# keymap, so Latin-1 text is left to the tests of the text events.
xdo key Escape && expect "key 27 1"
wait_exit "$program_pid" 5 || fail "the program did not end after Escape"
[ "$exit_status" -eq 0 ] || fail "the program ended with $exit_status"
echo "window test passed on $DISPLAY"
