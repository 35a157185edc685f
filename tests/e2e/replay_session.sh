# Sourced by the end-to-end scripts, which ctest runs with the arguments
#   TOLVEX TOLVEX_REPLAY E2E_PICTURE E2E_X FAILURE_FOLDER
# on top of the window-test library (tests/window/window_lib.sh), which starts their private X server.
# The real program runs in a folder of its own under /tmp whose name is a clean 8.3 name, so that DOS sees
# it as C:\TMP\NAME; a copy of that folder for the replay tool stands at TMP\NAME under a private drive C:,
# so both runs see the same DOS paths. The window is driven with xdotool and its screenshots are compared
# with the replay tool's shots of the same steps. Skips (77) when an X tool is missing.
source "$(dirname "${BASH_SOURCE[0]}")/../window/window_lib.sh"

[ $# -eq 5 ] || { echo "usage: $0 TOLVEX TOLVEX_REPLAY E2E_PICTURE E2E_X FAILURE_FOLDER" >&2; exit 2; }
program=$(realpath "$1")
replay=$(realpath "$2")
picture_tool=$(realpath "$3")
x_client=$(realpath "$4")
failures=$(realpath -m "$5")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
test_name=${test_name:-$(basename "$0" .sh)}

need_tools xdotool xwd xwininfo
start_x_server

mkdir -p "$work/shots" "$work/c/TMP"
run_dir=
at_exit '[ -n "$run_dir" ] && rm -rf "$run_dir"'

# The program's folder: tv and six random letters or digits. DOS shows it upper-cased, so no other name
# in /tmp may be the same when case is ignored (that one would take the name and leave ours an alias).
make_run_folder() {
  local tries=20
  while ((tries-- > 0)); do
    run_dir=$(mktemp -d /tmp/tvXXXXXX) || fail "cannot make a folder in /tmp"
    run_name=$(basename "$run_dir" | tr a-z A-Z)
    if [ "$(ls -a /tmp | tr a-z A-Z | grep -c -x -F "$run_name")" -eq 1 ]; then
      replay_dir="$work/c/TMP/$run_name"
      mkdir -p "$replay_dir"
      dos_dir="C:\\TMP\\$run_name\\"
      show_on_failure "program output" "$run_dir/out.txt"
      show_on_failure "program errors" "$run_dir/err.txt"
      return 0
    fi
    rm -rf "$run_dir"
    run_dir=
  done
  fail "no 8.3-clean folder name in /tmp"
}

# Puts a file into both folders; the content comes from stdin.
put_file() {
  mkdir -p "$(dirname "$run_dir/$1")" "$(dirname "$replay_dir/$1")"
  cat >"$run_dir/$1"
  cp "$run_dir/$1" "$replay_dir/$1"
}
# An executable file (a stand-in emulator) into both folders; the content comes from stdin.
put_program() {
  put_file "$1"
  chmod +x "$run_dir/$1" "$replay_dir/$1"
}

# The stand-in emulator, in both folders.
put_stand_in() {
  put_program FMSX-DOS.EXE <"$here/fmsx_stand_in.sh"
}

# A fixture of expected/ with the run folder's DOS name put in for @RUN@: the path of that text.
expected_text() {
  sed "s/@RUN@/$run_name/g" "$here/expected/$1" >"$work/expected-$1"
  echo "$work/expected-$1"
}

# Runs the replay script of this test (or the one named by $1) in the replay folder, before the real
# program starts; its shots go to $work/shots. It must end the launcher by itself (exit 0). The program's
# own path is replay_exe's when set.
run_replay() {
  local script="$here/${1:-$test_name}.script"
  (cd "$replay_dir" && "$replay" --drive "C=$work/c" --exe "${replay_exe:-${dos_dir}TOLVEX}" "$script" \
    >"$work/replay.out" 2>"$work/replay.err" </dev/null)
  local status=$?
  [ "$status" -eq 0 ] || fail "the replay of $script ended with $status: $(cat "$work/replay.out" "$work/replay.err")"
  for shot in "$replay_dir"/*.png; do
    mv "$shot" "$work/shots/"
  done
}

# A command that runs the program, for tests that watch it (empty: the program is started directly).
program_wrapper=()
# Where the program stands in the run folder, the folder it is started in, and its arguments.
program_file=TOLVEX
program_cwd=
program_args=()

# Starts the real program from its own folder, as TOLVEX in it, so that its own path is C:\TMP\NAME\TOLVEX
# as the replay was told (program_file, program_cwd and program_args change that); then waits for its
# window to show the pixel $1,$2 of the replay shot $3, which the dark palette of the start hides. Sets
# window, program_pid and start_ms (start to that frame).
start_program() {
  mkdir -p "$(dirname "$run_dir/$program_file")"
  ln -f "$program" "$run_dir/$program_file" 2>/dev/null || cp "$program" "$run_dir/$program_file" ||
    fail "cannot put the program into $run_dir"
  local colour
  colour=$("$picture_tool" colour "$work/shots/$3" "$1" "$2") || fail "no colour at $1,$2 of $3"
  : >"$work/first-frame.txt"
  start_tracked "$x_client" first-frame Tolvex "$1" "$2" "$colour" 20000 >"$work/first-frame.txt" 2>&1
  local watcher_pid=$tracked_pid
  wait_for 5 grep -q -x ready "$work/first-frame.txt" || fail "e2e_x did not start: $(cat "$work/first-frame.txt")"
  local started_ns
  started_ns=$(date +%s%N)
  start_tracked sh -c 'cd "$1" && out=$2 && shift 2 && exec "$@" >"$out/out.txt" 2>"$out/err.txt" </dev/null' \
    sh "${program_cwd:-$run_dir}" "$run_dir" "${program_wrapper[@]}" "$run_dir/$program_file" "${program_args[@]}"
  program_pid=$tracked_pid
  # Whichever ends first: the watcher when the frame shows (or its time is up), or the program.
  local ended
  wait -n -p ended "$watcher_pid" "$program_pid"
  [ "$ended" = "$watcher_pid" ] || fail "the program ended before its first frame"
  untrack "$watcher_pid"
  wait "$watcher_pid" || fail "the first frame never showed: $(cat "$work/first-frame.txt")"
  local viewable_ns frame_ns
  read -r viewable_ns frame_ns window < <(tail -n 1 "$work/first-frame.txt")
  start_ms=$(((frame_ns - started_ns) / 1000000))
  echo "first frame $start_ms ms after the start (window viewable after $(((viewable_ns - started_ns) / 1000000)) ms)"
  xdo windowfocus --sync "$window" || fail "could not give the window the keyboard focus"
  read_geometry
}

# The window's size and where the screen stands in it: the largest whole factor, centred. xwd cuts a
# window at the edges of the X screen, so the window must lie wholly on it.
read_geometry() {
  local geometry root_size
  geometry=$(xwininfo -id "$window" |
    awk '/Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
         /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
  read -r window_left window_top window_width window_height <<<"$geometry"
  root_size=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
  read -r root_width root_height <<<"$root_size"
  ((window_left >= 0 && window_top >= 0 && window_left + window_width <= root_width &&
    window_top + window_height <= root_height)) ||
    fail "the window ($window_width x $window_height at $window_left,$window_top) is not all on the X screen"
  factor=$((window_width / 640 < window_height / 480 ? window_width / 640 : window_height / 480))
  ((factor >= 1)) || fail "the window is $window_width x $window_height, smaller than the screen"
  offset_x=$(((window_width - 640 * factor) / 2))
  offset_y=$(((window_height - 480 * factor) / 2))
}

resize_window() {
  xdo windowsize "$window" "$1" "$2" || fail "xdotool could not resize the window"
  wait_for 5 window_size_is "$1x$2" || fail "the window did not take the size $1 x $2"
  read_geometry
}

# The pointer to screen pixel x, y: the middle of its block of window pixels. The comparisons leave out
# the 33 x 33 pixels around it, which hold the 16 x 16 shape whatever its hot spot, for the shapes the
# program composes into the picture (the replay shots have no pointer).
point_at() {
  pointer_x=$1
  pointer_y=$2
  xdo mousemove --window "$window" $((offset_x + $1 * factor + factor / 2)) \
    $((offset_y + $2 * factor + factor / 2)) || fail "xdotool could not move the pointer"
}
pointer_mask() {
  echo "$((pointer_x - 16)),$((pointer_y - 16)),$((pointer_x + 16)),$((pointer_y + 16))"
}

# A person's click: the button held for a moment. A press and release sent together can come and go
# between two of the program's looks at the mouse, as a very quick tap would on DOS.
press_and_release() {
  xdo mousedown 1 && gesture_pause 0.08 && xdo mouseup 1 || fail "xdotool could not click"
}
click_at() {
  point_at "$1" "$2"
  press_and_release
}
# Two clicks well inside the 40 hundredths of a second that make a double click. The program's detector
# counts hundredths within the minute, so a double click across a change of minute is two single clicks:
# none is begun in the last two seconds of a minute.
double_click_at() {
  point_at "$1" "$2"
  wait_for 3 eval '[ "$(date +%S)" -lt 58 ]'
  press_and_release
  gesture_pause 0.1
  press_and_release
}
# A person's drag: the button pressed at the first screen pixel, the pointer moved through the others,
# let go at the last.
drag_through() {
  point_at "$1" "$2"
  shift 2
  xdo mousedown 1 || fail "xdotool could not press"
  while [ $# -ge 2 ]; do
    gesture_pause 0.05
    point_at "$1" "$2"
    shift 2
  done
  gesture_pause 0.05
  xdo mouseup 1 || fail "xdotool could not release"
}

# The window shows the replay shot $1 now, pointer and further masks ($2...) left out; the window's
# picture in $work/window.xwd.
shows_shot() {
  local shot=$1
  shift
  screenshot "$work/window.xwd" &&
    "$picture_tool" compare "$work/window.xwd" "$work/shots/$shot" "$@" >"$work/compare.txt" 2>&1
}

# Waits until the window shows the replay shot $1, pointer and further masks ($2...) left out. On
# failure the window's last picture and the shot are kept in the failure folder.
expect_screen() {
  local shot=$1
  shift
  local masks=(--mask "$(pointer_mask)")
  for mask in "$@"; do
    masks+=(--mask "$mask")
  done
  local since=${EPOCHREALTIME/./}
  if wait_for 10 shows_shot "$shot" "${masks[@]}"; then
    echo "$shot after $(((${EPOCHREALTIME/./} - since) / 1000)) ms"
    return 0
  fi
  mkdir -p "$failures"
  local kept="$failures/$test_name-${shot%.png}"
  cp "$work/shots/$shot" "$kept-replay.png"
  "$picture_tool" compare "$work/window.xwd" "$work/shots/$shot" "${masks[@]}" --keep "$kept-window.png"
  fail "the window never showed $shot (pointer at $pointer_x,$pointer_y; window $window_width x $window_height)"
}

# Waits for the program to end by itself and checks its exit code and what it printed.
expect_exit() {
  wait_exit "$program_pid" 10 || fail "the program did not end"
  [ "$exit_status" -eq 0 ] || fail "the program ended with $exit_status"
  local printed
  printed=$(cat "$run_dir/out.txt")
  [ "$printed" = "$(printf 'Tolvex V4.1 by Quillemot\nSuccessfully jumped out')" ] ||
    fail "the program printed \"$printed\""
  [ "$printed" = "$(cat "$work/replay.out")" ] || fail "the replay printed \"$(cat "$work/replay.out")\""
}

# Notes in FILE the key presses the X server delivers to WINDOW (an id, or root), the repeats of a held key
# included, as a second client listening beside the program sees them; waits until it listens.
watch_keys() {
  : >"$1"
  start_tracked "$x_client" keys "$2" >"$1" 2>&1
  wait_for 10 grep -q -x ready "$1" || fail "e2e_x did not listen for keys: $(cat "$1")"
}
key_presses_in() { grep -c '^press ' "$1"; }

# A file the program left: byte for byte as expected.
expect_file() {
  local name=$1 want=$2
  [ -f "$run_dir/$name" ] || fail "$name was not written"
  cmp -s "$run_dir/$name" "$want" || fail "$name differs: $(diff <(cat -A "$run_dir/$name") <(cat -A "$want"))"
}
