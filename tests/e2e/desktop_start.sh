#!/usr/bin/env bash
# The launcher as a desktop starts it, under openbox. Kept in a system-like folder (a copy under the run
# folder's usr/bin) and started in the run folder: the window's icon is the logo's picture at 64 x 64;
# F11 twice brings a normal window back to its size and place, and F11 or Alt+Enter twice a maximized one
# back to maximized; the ROM selector first opens at the home folder, which tolvex.cfg keeps. Then kept in
# a folder of its own and started as the menu does (no terminal, the home folder current): the selector
# opens at home again, and the launcher works in its data folder.
source "$(dirname "$0")/replay_session.sh"
need_tools xprop
icon_tool=$(dirname "$program")/tolvex-icon
[ -x "$icon_tool" ] || fail "no tolvex-icon beside the program"

make_run_folder
home=$run_dir/ann
head -c 16384 /dev/zero | put_file ann/GAME.ROM
replay_exe="${dos_dir}ANN\\TOLVEX"
run_replay
start_window_manager

# The window's place and size on the X screen, and its states.
place() {
  xwininfo -id "$window" | awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
    /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
states() { xprop -id "$window" _NET_WM_STATE | sed 's/^[^=]*= *//'; }
place_is() { [ "$(place)" = "$1" ]; }
full_screen() { [ "$(place)" = "0 0 1600 1200" ] && [[ $(states) == *_NET_WM_STATE_FULLSCREEN* ]]; }
maximized() {
  [[ $(states) == *_NET_WM_STATE_MAXIMIZED_VERT* && $(states) == *_NET_WM_STATE_MAXIMIZED_HORZ* ]]
}
# The key switches full screen on and then off again; the window comes back at $2 (place and size).
# The first ROM selector opened and cancelled, then Escape and Enter to quit, each screen as expected.
open_selector_and_quit() {
  point_at 600 20
  expect_screen start.png
  click_at 437 97
  expect_screen selector.png
  xdo key Escape || fail "xdotool could not type"
  expect_screen cancelled.png
  xdo key Escape || fail "xdotool could not type"
  expect_screen quit.png
  xdo key Return || fail "xdotool could not type"
  expect_exit
}
switch_twice() {
  xdo key "$1" || fail "xdotool could not type"
  wait_for 5 full_screen || fail "$1 did not give full screen: $(place), $(states)"
  xdo key "$1" || fail "xdotool could not type"
  back_at=$2
  wait_for 5 eval '! full_screen && place_is "$back_at"' ||
    fail "after $1 twice the window is at $(place), not $2 ($(states))"
}

program_file=usr/bin/tolvex
program_wrapper=(env HOME="$home")
start_program 600 80 start.png

# The icon: what the window manager reads is the desktop icon of the same size, pixel for pixel.
"$icon_tool" 64 "$work/icon64.png" || fail "tolvex-icon could not draw the icon"
want_icon=$("$picture_tool" icon "$work/icon64.png") || fail "the icon could not be read"
have_icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON | sed 's/^_NET_WM_ICON = //')
[ "${have_icon%%, *, *}" = "${want_icon%%, *, *}" ] ||
  fail "_NET_WM_ICON starts with \"${have_icon:0:40}\", not the 64 x 64 icon"
[ "$have_icon" = "$want_icon" ] || fail "_NET_WM_ICON holds another picture than the 64 x 64 icon"

normal=$(place)
switch_twice F11 "$normal"
maximized && fail "the normal window came back maximized"
"$x_client" maximize "$window" || fail "the window could not be maximized"
wait_for 5 maximized || fail "openbox did not maximize the window: $(states)"
wait_for 5 eval '[ "$(place)" != "$normal" ]' || fail "the maximized window kept its size"
maximized_place=$(place)
switch_twice F11 "$maximized_place"
maximized || fail "after F11 twice the window is no longer maximized: $(states)"
switch_twice alt+Return "$maximized_place"
maximized || fail "after Alt+Enter twice the window is no longer maximized: $(states)"
xdo windowactivate --sync "$window" || fail "could not activate the window"

read_geometry
open_selector_and_quit
expect_file tolvex.cfg "$replay_dir/tolvex.cfg"
grep -q -x -F -e "rpath ${dos_dir}ANN\\"$'\r' "$run_dir/tolvex.cfg" ||
  fail "tolvex.cfg does not start at home: $(cat -A "$run_dir/tolvex.cfg")"

# As the menu starts it: kept in the run folder, started in the home folder without a terminal.
program_file=TOLVEX
program_cwd=$home
program_wrapper=(env -u XDG_DATA_HOME HOME="$home")
start_program 600 80 start.png
open_selector_and_quit
[ ! -e "$home/tolvex.cfg" ] || fail "the menu's start wrote into the home folder"
run_dir_files=$home/.local/share/tolvex
[ -f "$run_dir_files/tolvex.cfg" ] || fail "the menu's start wrote no tolvex.cfg into its data folder"
cmp -s "$run_dir_files/tolvex.cfg" "$replay_dir/tolvex.cfg" ||
  fail "the menu's start left $(cat -A "$run_dir_files/tolvex.cfg")"
echo "desktop start passed on $DISPLAY"
