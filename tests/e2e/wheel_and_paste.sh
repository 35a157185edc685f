#!/usr/bin/env bash
# The mouse wheel, End and Home in the file selector, and the desktop's clipboard and primary selection
# pasted into the ROM fields, in the real window under openbox: the selection's owner is xclip, as it is a
# desktop program's, and the window must show at each step what the replay tool showed for the same steps.
source "$(dirname "$0")/replay_session.sh"

need_tools xclip
start_window_manager
make_run_folder
for i in $(seq 10 49); do
  printf x | put_file "GAME$i.ROM"
done
run_replay
# Each step changed the screen: a wheel or a paste that did nothing in both runs would pass unseen.
for pair in open:wheel wheel:end end:home closed:name_pasted name_pasted:publisher_pasted \
  publisher_pasted:info_pasted; do
  ! cmp -s "$work/shots/${pair%:*}.png" "$work/shots/${pair#*:}.png" || fail "the replay's ${pair#*:} step changed nothing"
done

# TEXT owned as SELECTION (clipboard or primary) by an xclip that stays until the test ends, or until
# another takes the selection from it.
own_selection() {
  start_tracked sh -c 'printf %s "$2" | exec xclip -quiet -selection "$1"' sh "$1" "$2" >"$work/xclip-$1.txt" 2>&1
  wait_for 5 grep -q "Waiting for selection" "$work/xclip-$1.txt" ||
    fail "xclip did not take the $1 selection: $(cat "$work/xclip-$1.txt")"
}

start_program 600 80 start.png
point_at 600 20
expect_screen start.png

click_at 437 97
expect_screen open.png
# Two notches of the wheel towards the user (X's button 5).
point_at 250 200
xdo click 5 && gesture_pause 0.05 && xdo click 5 || fail "xdotool could not turn the wheel"
expect_screen wheel.png
xdo key End || fail "xdotool could not type"
expect_screen end.png
xdo key Home || fail "xdotool could not type"
expect_screen home.png
xdo key Escape || fail "xdotool could not type"
expect_screen closed.png

own_selection clipboard "Penguin Adventure"
click_at 172 388
xdo key ctrl+v || fail "xdotool could not type"
expect_screen name_pasted.png
xdo key Return || fail "xdotool could not type"
own_selection primary "Konami"
click_at 172 403
xdo mousedown 2 && gesture_pause 0.08 && xdo mouseup 2 || fail "xdotool could not click the middle button"
expect_screen publisher_pasted.png
xdo key Return || fail "xdotool could not type"
own_selection clipboard "1986 JP"
click_at 172 418
xdo key shift+Insert || fail "xdotool could not type"
expect_screen info_pasted.png
xdo key Return || fail "xdotool could not type"
expect_screen pasted.png

xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit
echo "wheel and paste passed on $DISPLAY"
