#!/usr/bin/env bash
# Runs a command on a private X server: the first free display from :90 up, 1600 x 1200 at 24 bits (at
# depth 16 the colours come out wrong), with -noreset so the server stays up when the last client leaves.
# Exits 77 (skipped) when Xvfb is not installed; otherwise with the command's status. The command finds the
# server's process id in XVFB_PID (to take the server away under a program).
set -uo pipefail

[ $# -gt 0 ] || { echo "usage: with_xvfb.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "skipped: Xvfb is not installed"
  exit 77
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

for n in $(seq 90 189); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  : >"$work/displayfd"
  # The server writes the display number to descriptor 3 once it accepts clients.
  Xvfb ":$n" -noreset -nolisten tcp -screen 0 1600x1200x24 -displayfd 3 3>"$work/displayfd" \
    2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 200); do
    [ -s "$work/displayfd" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -s "$work/displayfd" ]; then
    DISPLAY=":$n" XVFB_PID=$xvfb_pid "$@"
    exit $?
  fi
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
done
echo "with_xvfb.sh: no X server could be started" >&2
cat "$work/xvfb.log" >&2
exit 1
