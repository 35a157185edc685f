#!/usr/bin/env bash
# The desktop's cursor in the real window (on an Xvfb of its own): the echo program changes its pointer
# (F2 to F7) and the cursor the X server shows over the window follows: the shape at the window's factor,
# its hot spot, the colours of the palette, hidden while the pointer is hidden. A shape that inverts the
# screen is composed into the picture instead, and follows the pointer there. Skips (77) when the X tools are
# missing.
set -uo pipefail

program=${1:?usage: cursor_test.sh EVENT_ECHO_PROGRAM CURSOR_PROBE}
cursor_probe=${2:?usage: cursor_test.sh EVENT_ECHO_PROGRAM CURSOR_PROBE}
source "$(dirname "${BASH_SOURCE[0]}")/../window/window_lib.sh"
need_tools xdotool xwd xwininfo od
start_x_server

start_windowed_program 10 "$program"
wait_for 10 pixel_is 200 600 0000aa || fail "the first frame never showed"

expect ready
move() { xdo mousemove --window "$window" "$1" "$2"; }
xdo windowfocus --sync "$window" || fail "could not focus the window"
seen() { cat "$work/cursor.seen"; }

move 401 201 && expect "mouse 200 100 0"
wait_for 5 cursor_is 2 "0 0" "${arrow[@]}" || fail "the arrow is not the cursor at 2x: $(seen)"

# Without a button down the program is not told of moves; a press comes with its own place, however soon
# after the move it follows, and with the button down every move is reported again.
xdo mousemove --window "$window" 301 101 mousedown 1 && expect "mouse 150 50 1"
move 321 141 && expect "mouse 160 70 1"
move 341 181 && expect "mouse 170 90 1"
xdo mouseup 1 && expect "mouse 170 90 0"
xdo mousemove --window "$window" 401 201 click 1 && expect "mouse 200 100 1" && expect "mouse 200 100 0"

plus=("......BBB......." "......BWB......." "......BWB......." "......BWB......." "......BWB......."
  "......BWB......." "BBBBBBBWBBBBBBB." "BWWWWWWWWWWWWWB." "BBBBBBBWBBBBBBB." "......BWB......."
  "......BWB......." "......BWB......." "......BWB......." "......BWB......." "......BBB......."
  "................")
xdo key F2 && expect "key 0 60"
wait_for 5 cursor_is 2 "7 7" "${plus[@]}" || fail "the plus with its hot spot at 7,7 is not the cursor at 2x: $(seen)"

# Colour 15 turned red: the cursor is made again in the new colour.
xdo key F4 && expect "key 0 62"
wait_for 5 cursor_is 2 "7 7" "${plus[@]//W/R}" || fail "the cursor did not take colour 15's new red: $(seen)"

xdo key F5 && expect "key 0 63"
wait_for 5 cursor_hidden || fail "the cursor still shows with the pointer hidden: $(seen)"
xdo key F6 && expect "key 0 64"
wait_for 5 cursor_is 2 "7 7" "${plus[@]//W/R}" || fail "the cursor did not come back with the pointer: $(seen)"

# An inverting shape: no cursor; the program composes it (blue, colour 1, inverted is colour 14, yellow)
# and it follows the pointer through the picture.
xdo key F3 && expect "key 0 61"
wait_for 5 cursor_hidden || fail "the desktop shows a cursor for an inverting shape: $(seen)"
wait_for 5 pixel_is 402 202 ffff55 || fail "no inverted pointer composed at screen pixel 201,101 ($(pixel_at 402 202))"
move 601 201 && expect "mouse 300 100 0"
wait_for 5 pixel_is 602 202 ffff55 || fail "the composed pointer did not follow to 300,100 ($(pixel_at 602 202))"
pixel_is 402 202 0000aa || fail "the composed pointer left a trail at 200,100 ($(pixel_at 402 202))"

# The arrow back: the desktop draws it again and the composed one is gone from the picture.
xdo key F7 && expect "key 0 65"
wait_for 5 cursor_is 2 "0 0" "${arrow[@]//W/R}" || fail "the arrow did not come back as the cursor: $(seen)"
wait_for 5 pixel_is 602 202 0000aa || fail "the composed pointer stayed in the picture ($(pixel_at 602 202))"

# At 1x the cursor is the shape's own size.
xdo windowsize "$window" 1000 700
wait_for 5 window_size_is 1000x700 || fail "the window did not take the new size"
move 500 350
wait_for 5 cursor_is 1 "0 0" "${arrow[@]//W/R}" || fail "the cursor is not the arrow at 1x: $(seen)"

xdo key Escape && expect "key 27 1"
wait_exit "$program_pid" 5 || fail "the program did not end after Escape"
[ "$exit_status" -eq 0 ] || fail "the program ended with $exit_status"
echo "cursor test passed on $DISPLAY"
