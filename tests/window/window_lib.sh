# Sourced by every test that runs a program in a real X window. It gives them:
#   need_tools TOOL...          skip (77) when a tool is missing
#   start_x_server              a private Xvfb (DISPLAY, XVFB_PID), 1600 x 1200 at 24 bits, -noreset
#   start_window_manager        openbox with its stock settings, waited for until it manages the screen
#   start_tracked CMD...        a command in the background (pid in tracked_pid), ended at the test's end
#   wait_for SECONDS CMD...     polls CMD until it succeeds, false after SECONDS; never a fixed sleep
#   wait_exit PID SECONDS       waits for a started process to end; its status in exit_status
#   start_windowed_program SECONDS PROGRAM    the program started and its window waited for (window)
#   find_window / wait_window   the first window titled so (window), optionally --onlyvisible
#   window_viewable, window_size, window_size_is, root_property_set, process_gone, lines_in
#   xdo ARGS...                 xdotool bounded in time, so a server that stops answering fails the test
#   screenshot FILE, pixel_at X Y, pixel_is X Y RRGGBB     the window's picture from an xwd dump
#   cursor_is, cursor_hidden, arrow                         the desktop's cursor (with cursor_probe set)
#   expect TEXT                 the next line TEXT in the program's output ($output_file)
#   show_on_failure LABEL FILE, at_exit CMD, fail MESSAGE
# Timing is always a wait for a state (a window, a property, a file, a pixel, a process gone) with a
# time-out; the only pauses are the length of a person's gesture (`gesture_pause`).
set -uo pipefail

work=$(mktemp -d)
tracked_pids=()
exit_hooks=()
failure_logs=()

# Ends what the test started, the last started first (the program before its window manager before its X
# server), then the hooks and the scratch folder.
window_lib_cleanup() {
  local i pid
  for ((i = ${#tracked_pids[@]} - 1; i >= 0; --i)); do
    pid=${tracked_pids[$i]}
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
  done
  for pid in "${tracked_pids[@]}"; do
    [ -n "$pid" ] && wait "$pid" 2>/dev/null
  done
  for hook in "${exit_hooks[@]}"; do
    eval "$hook"
  done
  rm -rf "$work"
}
trap window_lib_cleanup EXIT
trap 'exit 143' TERM INT

at_exit() { exit_hooks+=("$1"); }
show_on_failure() { failure_logs+=("$1" "$2"); }

fail() {
  echo "FAIL: $*"
  local i
  for ((i = 0; i < ${#failure_logs[@]}; i += 2)); do
    if [ -e "${failure_logs[$((i + 1))]}" ]; then
      echo "--- ${failure_logs[$i]}"
      cat "${failure_logs[$((i + 1))]}"
    fi
  done
  exit 1
}

need_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed"
      exit 77
    fi
  done
}

# Polls the command after SECONDS every 50 ms until it succeeds; false once SECONDS have gone by.
wait_for() {
  local deadline=$((${EPOCHREALTIME/./} + ${1%.*} * 1000000))
  shift
  while :; do
    "$@" && return 0
    ((${EPOCHREALTIME/./} < deadline)) || return 1
    sleep 0.05
  done
}

# The length of a person's gesture: how long a button is held, the gap between the clicks of a double
# click, the pause between the steps of a drag. It waits for nothing in the program.
gesture_pause() { sleep "$1"; }

start_tracked() {
  "$@" &
  tracked_pid=$!
  tracked_pids+=("$tracked_pid")
}
untrack() {
  local i
  for i in "${!tracked_pids[@]}"; do
    [ "${tracked_pids[$i]}" = "$1" ] && tracked_pids[$i]=
  done
}

process_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits up to SECONDS for the started process PID to end; its exit status in exit_status.
wait_exit() {
  wait_for "$2" process_gone "$1" || return 1
  wait "$1"
  exit_status=$?
  untrack "$1"
  return 0
}

# The number of lines in a file, 0 when there is none.
lines_in() {
  if [ -f "$1" ]; then wc -l <"$1"; else echo 0; fi
}

# The first free display from :90 up, 1600 x 1200 at 24 bits (at depth 16 the colours come out wrong), with
# -noreset so the server stays up when the last client leaves. Skips (77) without Xvfb. Sets DISPLAY and
# XVFB_PID (to take the server away under a program).
start_x_server() {
  need_tools Xvfb
  local n
  for n in $(seq 90 189); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    : >"$work/displayfd"
    # The server writes the display number to descriptor 3 once it accepts clients.
    start_tracked Xvfb ":$n" -noreset -nolisten tcp -screen 0 1600x1200x24 -displayfd 3 3>"$work/displayfd" \
      2>"$work/xvfb.log"
    XVFB_PID=$tracked_pid
    if wait_for 10 x_server_answered && [ -s "$work/displayfd" ]; then
      export DISPLAY=":$n" XVFB_PID
      unset SDL_VIDEODRIVER WAYLAND_DISPLAY
      return 0
    fi
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    untrack "$XVFB_PID"
  done
  echo "no X server could be started" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}
x_server_answered() { [ -s "$work/displayfd" ] || process_gone "$XVFB_PID"; }

root_property_set() { xprop -root "$1" 2>/dev/null | grep -q 'window id'; }

# The window manager of a desktop: it reparents, places, focuses and unmaps windows. No session manager
# and no user configuration, so its defaults apply. It can take several seconds to come up on a machine
# busy with the rest of the suite.
start_window_manager() {
  need_tools openbox xprop
  mkdir -p "$work/wm-home"
  show_on_failure "window manager" "$work/wm.log"
  HOME="$work/wm-home" XDG_CONFIG_HOME="$work/wm-home/.config" start_tracked openbox --sm-disable \
    >"$work/wm.log" 2>&1
  wm_pid=$tracked_pid
  wait_for 30 root_property_set _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
}

xdo() { timeout 5 xdotool "$@"; }

# Starts PROGRAM, its output in $work/out and $work/err, and waits up to SECONDS for its window (`window`,
# titled Tolvex as all our programs' windows are); further arguments go to xdotool's search.
start_windowed_program() {
  local seconds=$1 command=$2
  shift 2
  show_on_failure "program output" "$work/out"
  show_on_failure "program errors" "$work/err"
  start_tracked "$command" >"$work/out" 2>"$work/err"
  program_pid=$tracked_pid
  wait_window "$seconds" '^Tolvex$' "$@" || fail "no window titled Tolvex"
}

# The first window titled TITLE (a regular expression) in `window`; further arguments go to xdotool's
# search (--onlyvisible, under a window manager).
find_window() {
  local title=$1
  shift
  window=$(xdo search "$@" --name "$title" 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
wait_window() {
  local seconds=$1
  shift
  wait_for "$seconds" find_window "$@"
}
window_viewable() { xwininfo -id "${1:-$window}" 2>/dev/null | grep -q "Map State: IsViewable"; }
# The window's size as WIDTHxHEIGHT.
window_size() { xwininfo -id "$window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
window_size_is() { [ "$(window_size)" = "$1" ]; }

screenshot() { xwd -silent -id "${2:-$window}" >"$1" 2>/dev/null; }

# The window's pixel at x, y as six hex digits, red first; empty when it can't be read. An xwd dump is a
# header of big-endian 32-bit fields (its size at byte 0, bytes per line at 48, colour entries at 76), the
# colour entries of 12 bytes each, then the pixels, 4 bytes each with blue first.
pixel_at() {
  local shot="$work/shot.xwd" header bytes
  screenshot "$shot" || return 1
  read -r -d "" -a header < <(od -An -v -tu1 -N100 "$shot")
  [ ${#header[@]} -eq 100 ] || return 1
  field() { echo $(((header[$1] << 24) | (header[$1 + 1] << 16) | (header[$1 + 2] << 8) | header[$1 + 3])); }
  local offset=$(($(field 0) + $(field 76) * 12 + $2 * $(field 48) + $1 * 4))
  read -r -d "" -a bytes < <(od -An -v -tx1 -j "$offset" -N4 "$shot")
  [ ${#bytes[@]} -eq 4 ] || return 1
  echo "${bytes[2]}${bytes[1]}${bytes[0]}"
}
pixel_is() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }

# Waits for the line TEXT in the program's output ($output_file), after the one matched last.
output_file=$work/out
next_line=1
expect() {
  local wanted=$1 found
  expect_found() {
    found=$(tail -n +"$next_line" "$output_file" 2>/dev/null | grep -n -x -F -m 1 -- "$wanted" | cut -d: -f1)
    [ -n "$found" ]
  }
  wait_for 5 expect_found || fail "expected \"$wanted\" after line $((next_line - 1))"
  next_line=$((next_line + found))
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
# The platform's arrow, the pointer programs start with.
arrow=("BB.............." "BWB............." "BWWB............" "BWWWB..........." "BWWWWB.........."
  "BWWWWWB........." "BWWWWWWB........" "BWWWWWWWB......." "BWWWWWWWWB......" "BWWWWWBBBBB....."
  "BWWBWWB........." "BWB.BWWB........" "BB..BWWB........" ".....BWWB......." ".....BWWB......."
  "......BBBB......")
