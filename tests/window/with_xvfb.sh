#!/usr/bin/env bash
# Runs a command on a private X server of the window-test library (tests/window/window_lib.sh): for programs
# and benchmarks that are not scripts of their own, e.g. `tests/window/with_xvfb.sh build/bench/bench_sdl_present`.
# Exits 77 (skipped) without Xvfb, otherwise with the command's status; the command finds the server's
# process id in XVFB_PID.
[ $# -gt 0 ] || { echo "usage: with_xvfb.sh COMMAND [ARGUMENT...]" >&2; exit 2; }
source "$(dirname "${BASH_SOURCE[0]}")/window_lib.sh"
start_x_server
"$@"
exit $?
