#!/usr/bin/env bash
# Files dragged from the desktop onto the real window, by an XDND drag source of our own as a file manager
# would: each is taken as if picked in the selector of the choice its extension and the place it was let
# go name, and the window must show what the replay tool's drop steps showed. At the end the option
# files must be those the replay left.
source "$(dirname "$0")/replay_session.sh"

make_run_folder
head -c 16384 /dev/zero | put_file ROMS/Knightmare.rom
head -c 16384 /dev/zero | put_file ROMS/SPACE.MX2
head -c 16384 /dev/zero | put_file ROMS/README.TXT
head -c 737280 /dev/zero | put_file DISKS/WORK.DSK
head -c 1024 /dev/zero | put_file TAPES/hello.cas
run_replay

# Drags the host file $3 of the run folder over screen pixel $1,$2 and lets go there.
drop_at() {
  point_at "$1" "$2"
  "$x_client" drag "$window" "$run_dir/$3" || fail "the window did not take the drop of $3"
}

start_program 600 80 start.png
point_at 600 20
expect_screen start.png
drop_at 100 100 ROMS/Knightmare.rom
expect_screen rom1.png
drop_at 400 380 ROMS/SPACE.MX2
expect_screen rom2.png
drop_at 545 140 DISKS/WORK.DSK
expect_screen diskb.png
drop_at 600 10 TAPES/hello.cas
expect_screen tape.png
drop_at 100 100 ROMS/README.TXT
expect_screen text.png
xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit

expect_file FMSX.CFG "$replay_dir/FMSX.CFG"
expect_file tolvex.cfg "$replay_dir/tolvex.cfg"
grep -q -x -F -e "-diskb ${dos_dir}DISKS\\WORK.DSK"$'\r' "$run_dir/FMSX.CFG" ||
  fail "FMSX.CFG does not hold the dropped disk: $(cat -A "$run_dir/FMSX.CFG")"
grep -q -x -F -e "rpath ${dos_dir}ROMS\\"$'\r' "$run_dir/tolvex.cfg" ||
  fail "tolvex.cfg's ROM folder did not follow the drop: $(cat -A "$run_dir/tolvex.cfg")"
echo "drop files passed on $DISPLAY"
