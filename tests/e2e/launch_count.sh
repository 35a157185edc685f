#!/usr/bin/env bash
# One Launch runs the emulator once: Launch, in the way LAUNCH_BY names (click: one xdotool call that moves
# and clicks; press-release: a press and a release as two calls; enter, keypad-enter: the key sent to the
# window), with a stand-in emulator that ends after STAND_IN_SECONDS (0 or more). Each repetition launches
# twice: the first must count exactly one run when the window is back and still one once the launcher has
# read all the input it had by then (it has answered Escape with the quit question, and "No!" has taken it
# back), the second one more; when the program has ended, the count is exactly the launches. REPEATS repetitions (10 unless set); WINDOW_MANAGER=openbox runs the
# desktop's window manager first.
source "$(dirname "$0")/replay_session.sh"

launch_by=${LAUNCH_BY:?LAUNCH_BY is click, press-release, enter or keypad-enter}
stand_in_seconds=${STAND_IN_SECONDS:-0}
repeats=${REPEATS:-10}
case "$launch_by" in
  click | press-release | enter | keypad-enter) ;;
  *) fail "unknown LAUNCH_BY $launch_by" ;;
esac

make_run_folder
# The stand-in counts its starts and its ends.
put_program FMSX-DOS.EXE <<STAND_IN
#!/bin/sh
echo run >>RUNS.TXT
sleep $stand_in_seconds
echo end >>ENDS.TXT
STAND_IN
run_replay

case "${WINDOW_MANAGER:-none}" in
  openbox) start_window_manager ;;
  none) ;;
  *) fail "unknown WINDOW_MANAGER $WINDOW_MANAGER" ;;
esac

start_program 600 80 start.png
point_at 600 20
expect_screen start.png

count() { lines_in "$run_dir/$1"; }

# The centre of "Launch FMSX" (305-570, 324-338).
launch() {
  case "$launch_by" in
    click)
      xdo mousemove --window "$window" $((offset_x + 437 * factor)) $((offset_y + 331 * factor)) click 1 ||
        fail "xdotool could not click"
      ;;
    press-release)
      point_at 437 331
      xdo mousedown 1 || fail "xdotool could not press"
      xdo mouseup 1 || fail "xdotool could not release"
      ;;
    # The press reaches the X server from its own keyboard while the window has the focus; the release,
    # once the window has gone, is only sent to it, so the server holds the key down and repeats it, as
    # it would for a person who keeps the key down until after the window is back.
    enter) xdo key --window "$window" Return || fail "xdotool could not type" ;;
    keypad-enter) xdo key --window "$window" KP_Enter || fail "xdotool could not type" ;;
  esac
}

# Launches once and waits until the emulator has ended and the window is back; the count must then be
# exactly one more.
launch_once() {
  local want=$1
  launch
  wait_for $((stand_in_seconds + 10)) eval '[ "$(count ENDS.TXT)" -ge '"$want"' ]' ||
    fail "launch $want: the emulator did not run and end (runs: $(count RUNS.TXT))"
  wait_for 10 window_viewable || fail "launch $want: the window did not come back"
  [ "$(count RUNS.TXT)" -eq "$want" ] ||
    fail "launch $want: the window came back with $(count RUNS.TXT) runs, not $want"
  # The window is redrawn before the launcher reads its input again.
  read_geometry
}

# The keyboard lets go of the keys the server still holds, as the person's finger would.
let_go() {
  xdo keyup Return KP_Enter || fail "xdotool could not release the keys"
}

# Escape, answered "No!": the launcher reads its input in order, so once it shows the quit question it has
# read everything it was given before, and a launch that input made has been counted.
read_all_input() {
  point_at 600 20
  xdo key Escape || fail "xdotool could not type"
  expect_screen quit.png
  [ "$(count RUNS.TXT)" -eq "$1" ] ||
    fail "repetition $repetition: once the launcher had read its input there were $(count RUNS.TXT) runs, not $1"
  click_at 300 281
  expect_screen start.png
}

runs=0
for repetition in $(seq 1 "$repeats"); do
  launch_once $((runs + 1))
  read_all_input $((runs + 1))
  let_go
  launch_once $((runs + 2))
  let_go
  runs=$((runs + 2))
done

# The exit question, answered from the keyboard (a key sent to a window that has just closed would be an X
# error of xdotool's).
xdo windowfocus --sync "$window" || fail "could not give the window the keyboard focus"
point_at 600 20
xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit
# The program has ended, so it has read all the input it was given: a launch too many, however late, is
# counted by now.
[ "$(count RUNS.TXT)" -eq "$runs" ] || fail "after the last launch there were $(count RUNS.TXT) runs, not $runs"
echo "launch by $launch_by, stand-in of $stand_in_seconds s, window manager ${WINDOW_MANAGER:-none}: $runs launches, $runs runs"
