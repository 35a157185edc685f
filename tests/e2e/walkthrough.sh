#!/usr/bin/env bash
# One session with the real program, as a person has it: Video clicked twice, Volume dragged, GAME.ROM
# double-clicked in the first ROM's selector, its title retyped, Save, Launch with a stand-in emulator,
# then Escape and Enter. After every step the window must show what the replay tool showed after the
# same step; at the end the files, the emulator's tail, the printed lines and the exit code are checked.
source "$(dirname "$0")/replay_session.sh"

make_run_folder
put_file tolvex.cfg <"$(expected_text tolvex.cfg.start)"
put_file ROMS.CFG <"$here/expected/ROMS.CFG.start"
head -c 32768 /dev/zero | put_file ROMS/ALPHA.ROM
head -c 16384 /dev/zero | put_file ROMS/GAME.ROM
put_file ROMS/README.TXT <<<"not a ROM"
put_stand_in
run_replay

# The right end of the main window's title bar.
start_program 600 80 start.png
point_at 600 20
expect_screen start.png

click_at 172 112
expect_screen video1.png
click_at 172 112
expect_screen video2.png

drag_through 287 192 262 192 238 192
expect_screen volume.png

click_at 437 97
expect_screen selector.png
# The click that opened the selector must be over, by more than a double click's time, before the first
# click on the list: a person's pause.
gesture_pause 0.5
double_click_at 250 182
expect_screen chosen.png

click_at 172 388
# The text cursor blinks by the clock's seconds: its cell is left out while the title is edited. The
# dialog's window is at 70, 350; its text row starts at 75, 368, 8 x 9 pixels a character.
expect_screen title_dialog.png "147,368,154,376"
for _ in 1 2 3 4 5 6 7 8 9; do
  xdo key BackSpace || fail "xdotool could not type"
done
xdo type --delay 20 "Star Run 2" || fail "xdotool could not type"
expect_screen title_typed.png "155,368,162,376"
xdo key Return || fail "xdotool could not type"
expect_screen titled.png

# Save draws nothing; its sign is the database on disk.
click_at 276 172
wait_for 10 cmp -s "$run_dir/ROMS.CFG" "$here/expected/ROMS.CFG" || expect_file ROMS.CFG "$here/expected/ROMS.CFG"
point_at 600 20
expect_screen saved.png

click_at 437 331
wait_for 10 test -s "$run_dir/SHOWN.TXT" || fail "the stand-in emulator did not run"
expect_screen launched.png
expect_file TAIL.TXT "$(expected_text TAIL.TXT)"
expect_file SEEN.CFG "$here/expected/FMSX.CFG"
[ "$(tr -d ' ' <"$run_dir/SHOWN.TXT")" = 0 ] || fail "the window stayed on the screen while the emulator ran"

xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit

expect_file FMSX.CFG "$here/expected/FMSX.CFG"
expect_file tolvex.cfg "$(expected_text tolvex.cfg)"
expect_file ROMS.CFG "$here/expected/ROMS.CFG"
echo "walkthrough passed on $DISPLAY"
