# Sourced by the real-window scripts after they set `program` and `tools` (the commands they need): skips
# (77) when a tool is missing, makes the scratch folder `work`, and gives them `fail`, `wait_for`, a
# bounded `xdo`, `start_program`, `pixel_at`, `pixel_is` and `geometry` of the `window` it found, `expect`
# for the program's output lines, clean-up of the program (`program_pid`) and of a window manager
# (`wm_pid`), and `cursor_is` to compare the desktop's cursor with a picture (when the script set
# `cursor_probe`).
for tool in "${tools[@]}"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done

work=$(mktemp -d)
program_pid=
wm_pid=
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

fail() {
  echo "FAIL: $*"
  echo "--- program output"
  cat "$work/out" 2>/dev/null
  echo "--- program errors"
  cat "$work/err" 2>/dev/null
  if [ -e "$work/wm.log" ]; then
    echo "--- window manager"
    cat "$work/wm.log"
  fi
  exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run me under with_xvfb.sh"
# Every xdotool call is bounded, so a server that stops answering fails the test instead of hanging it.
xdo() { timeout 5 xdotool "$@"; }
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

# Starts the program, its output in $work/out and $work/err, and waits up to $1 seconds for its window
# (`window`); further arguments go to xdotool's window search (--onlyvisible, under a window manager).
start_program() {
  local seconds=$1
  shift
  window_search=("$@")
  "$program" >"$work/out" 2>"$work/err" &
  program_pid=$!
  wait_for "$seconds" find_window || fail "no window titled Tolvex"
}
find_window() {
  window=$(xdo search "${window_search[@]}" --name '^Tolvex$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

# The window's pixel at x, y as six hex digits, red first; empty when it can't be read. An xwd dump is a
# header of big-endian 32-bit fields (its size at byte 0, bytes per line at 48, colour entries at 76), the
# colour entries of 12 bytes each, then the pixels, 4 bytes each with blue first.
pixel_at() {
  local shot="$work/shot.xwd" header bytes
  xwd -silent -id "$window" >"$shot" 2>/dev/null || return 1
  read -r -d "" -a header < <(od -An -v -tu1 -N100 "$shot")
  [ ${#header[@]} -eq 100 ] || return 1
  field() { echo $(((header[$1] << 24) | (header[$1 + 1] << 16) | (header[$1 + 2] << 8) | header[$1 + 3])); }
  local offset=$(($(field 0) + $(field 76) * 12 + $2 * $(field 48) + $1 * 4))
  read -r -d "" -a bytes < <(od -An -v -tx1 -j "$offset" -N4 "$shot")
  [ ${#bytes[@]} -eq 4 ] || return 1
  echo "${bytes[2]}${bytes[1]}${bytes[0]}"
}

# The window's pixel at x, y is $3.
pixel_is() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }
# The window's size as WIDTHxHEIGHT.
geometry() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }

# Waits for a line of the program's output (in $work/out), after the one matched last.
next_line=1
expect() {
  local wanted=$1
  local deadline=$((SECONDS + 5))
  while ((SECONDS <= deadline)); do
    local found
    found=$(tail -n +"$next_line" "$work/out" | grep -n -x -F -m 1 -- "$wanted" | cut -d: -f1)
    if [ -n "$found" ]; then
      next_line=$((next_line + found))
      return 0
    fi
    sleep 0.05
  done
  fail "expected \"$wanted\" after line $((next_line - 1))"
}

# The desktop's cursor (under the pointer) is the 16 rows of $3 onwards at factor $1 with the hot spot at cell
# $2 ("x y"): B colour 0 (black), W colour 15 (white, or R for red), . the screen showing through.
cursor_is() {
  local factor=$1 hot_x=${2% *} hot_y=${2#* } repeat
  shift 2
  repeat=$(printf '&%.0s' $(seq "$factor"))
  {
    echo "$((16 * factor)) $((16 * factor)) $((hot_x * factor)) $((hot_y * factor))"
    for row in "$@"; do
      for _ in $(seq "$factor"); do sed "s/./$repeat/g" <<<"$row"; done
    done
  } >"$work/cursor.want"
  "$cursor_probe" B=000000 W=ffffff R=ff0000 >"$work/cursor.seen" 2>&1 && cmp -s "$work/cursor.want" "$work/cursor.seen"
}
# No pixel of the desktop's cursor hides the screen.
cursor_hidden() {
  "$cursor_probe" >"$work/cursor.seen" 2>&1 && ! tail -n +2 "$work/cursor.seen" | grep -q '[^.]'
}
# The driver's arrow, which the echo program starts with.
arrow=("BB.............." "BWB............." "BWWB............" "BWWWB..........." "BWWWWB.........."
  "BWWWWWB........." "BWWWWWWB........" "BWWWWWWWB......." "BWWWWWWWWB......" "BWWWWWBBBBB....."
  "BWWBWWB........." "BWB.BWWB........" "BB..BWWB........" ".....BWWB......." ".....BWWB......."
  "......BBBB......")
