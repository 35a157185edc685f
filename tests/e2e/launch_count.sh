#!/usr/bin/env bash
# One Launch runs the emulator once: Launch, in the way LAUNCH_BY names (click: one xdotool call that moves
# and clicks; press-release: a press and a release as two calls; enter, keypad-enter: the key sent to the
# window), with a stand-in emulator that ends after STAND_IN_SECONDS (0 or more). Each repetition launches
# twice: the first must count exactly one run and still one 3 s after the window is back, the second one
# more. REPEATS repetitions (10 unless set); WINDOW_MANAGER=openbox runs the desktop's window manager first.
source "$(dirname "$0")/window_driver.sh"

launch_by=${LAUNCH_BY:?LAUNCH_BY is click, press-release, enter or keypad-enter}
stand_in_seconds=${STAND_IN_SECONDS:-0}
repeats=${REPEATS:-10}
case "$launch_by" in
  click | press-release | enter | keypad-enter) ;;
  *) fail "unknown LAUNCH_BY $launch_by" ;;
esac

# The window manager of a desktop: it reparents, places, focuses and unmaps the window. No session
# manager and no user configuration, so its defaults apply.
start_window_manager() {
  command -v openbox >/dev/null 2>&1 || { echo "skipped: openbox is not installed"; exit 77; }
  mkdir -p "$work/home"
  HOME="$work/home" openbox --sm-disable >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  wait_for 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
    fail "openbox did not start: $(cat "$work/openbox.log")"
}
wm_pid=
stop_window_manager() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  wm_pid=
}
trap 'stop_window_manager; cleanup' EXIT

make_run_folder
# The stand-in counts its starts and its ends.
put_file FMSX-DOS.EXE <<STAND_IN
#!/bin/sh
echo run >>RUNS.TXT
sleep $stand_in_seconds
echo end >>ENDS.TXT
STAND_IN
chmod +x "$run_dir/FMSX-DOS.EXE" "$replay_dir/FMSX-DOS.EXE"
run_replay

case "${WINDOW_MANAGER:-none}" in
  openbox) start_window_manager ;;
  none) ;;
  *) fail "unknown WINDOW_MANAGER $WINDOW_MANAGER" ;;
esac

start_program 600 80 start.png
point_at 600 20
expect_screen start.png

lines_in() {
  if [ -f "$run_dir/$1" ]; then wc -l <"$run_dir/$1"; else echo 0; fi
}
window_viewable() {
  xwininfo -id "$window" 2>/dev/null | grep -q "Map State: IsViewable"
}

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
  wait_for $((stand_in_seconds + 10)) eval '[ "$(lines_in ENDS.TXT)" -ge '"$want"' ]' ||
    fail "launch $want: the emulator did not run and end (runs: $(lines_in RUNS.TXT))"
  wait_for 10 window_viewable || fail "launch $want: the window did not come back"
  [ "$(lines_in RUNS.TXT)" -eq "$want" ] ||
    fail "launch $want: the window came back with $(lines_in RUNS.TXT) runs, not $want"
  # The window is redrawn before the launcher reads its input again.
  read_geometry
}

# The keyboard lets go of the keys the server still holds, as the person's finger would.
let_go() {
  xdo keyup Return KP_Enter || fail "xdotool could not release the keys"
}

runs=0
for repetition in $(seq 1 "$repeats"); do
  launch_once $((runs + 1))
  sleep 3
  [ "$(lines_in RUNS.TXT)" -eq $((runs + 1)) ] ||
    fail "repetition $repetition: 3 s after the window was back there were $(lines_in RUNS.TXT) runs, not $((runs + 1))"
  let_go
  launch_once $((runs + 2))
  let_go
  runs=$((runs + 2))
done
sleep 3
[ "$(lines_in RUNS.TXT)" -eq "$runs" ] || fail "3 s after the last launch there were $(lines_in RUNS.TXT) runs, not $runs"

# The exit question, answered from the keyboard (a key sent to a window that has just closed would be an X
# error of xdotool's).
xdo windowfocus --sync "$window" || fail "could not give the window the keyboard focus"
xdo key Escape || fail "xdotool could not type"
sleep 0.3
xdo key Return || fail "xdotool could not type"
expect_exit
echo "launch by $launch_by, stand-in of $stand_in_seconds s, window manager ${WINDOW_MANAGER:-none}: $runs launches, $runs runs"
