# Sourced by the real-window scripts after they set `program` and `tools` (the commands they need): skips
# (77) when a tool is missing, makes the scratch folder `work`, and gives them `fail`, `wait_for`, a
# bounded `xdo` and clean-up of the program (`program_pid`) and of a window manager (`wm_pid`).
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
