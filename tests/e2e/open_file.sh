#!/usr/bin/env bash
# `tolvex FILE`, as a file manager's "Open with" runs it, under openbox: the file named (relative to the
# folder the program was started in) is the first ROM once the screen is up, as if dropped on the window,
# and the ROM folder follows it. Started as the menu starts it (no terminal, the home folder current),
# the launcher moves to its data folder, and the name still means the file in the home folder.
source "$(dirname "$0")/replay_session.sh"


make_run_folder
head -c 16384 /dev/zero | put_file ROMS/Knightmare.rom
run_replay
start_window_manager

program_cwd=$run_dir
program_wrapper=(env -u XDG_DATA_HOME HOME="$run_dir")
program_args=(ROMS/Knightmare.rom)
start_program 600 80 opened.png
point_at 600 20
expect_screen opened.png
xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit
data_folder=$run_dir/.local/share/tolvex
[ ! -e "$run_dir/FMSX.CFG" ] || fail "the menu's start wrote into the home folder"
expect_file "${data_folder#"$run_dir/"}/tolvex.cfg" "$replay_dir/tolvex.cfg"
grep -q -x -F -e "rpath ${dos_dir}ROMS\\"$'\r' "$data_folder/tolvex.cfg" ||
  fail "the ROM folder did not follow the file: $(cat -A "$data_folder/tolvex.cfg")"
expect_file "${data_folder#"$run_dir/"}/FMSX.CFG" "$replay_dir/FMSX.CFG"
echo "open file passed on $DISPLAY"
