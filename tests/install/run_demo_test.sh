#!/usr/bin/env bash
# scripts/run-demo with a build folder of stand-ins: with a display the launcher runs in a new demo folder
# that is gone when it ends, whatever its exit code; without one the tour's screenshots end up in the build
# folder and the demo folder is gone as well.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: run_demo_test.sh RUN_DEMO" >&2; exit 2; }
run_demo=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The stand-ins note the folder they ran in, and what it held.
mkdir "$work/build"
cat >"$work/build/tolvex" <<STANDIN
#!/bin/sh
pwd >"$work/launcher.cwd"
ls >"$work/launcher.files"
exit \${STAND_IN_EXIT:-0}
STANDIN
cat >"$work/build/tolvex-replay" <<STANDIN
#!/bin/sh
pwd >"$work/tour.cwd"
echo picture >main-screen.png
echo picture >quit-box.png
STANDIN
printf '#!/bin/sh\nexit 0\n' >"$work/build/tolvex-openmsx"
chmod +x "$work/build/"*

for code in 0 3; do
  rm -f "$work/launcher.cwd"
  DISPLAY=:99 STAND_IN_EXIT=$code "$run_demo" "$work/build" >"$work/run.out" 2>&1
  status=$?
  [ "$status" -eq "$code" ] || fail "run-demo ended with $status when the launcher ended with $code: $(cat "$work/run.out")"
  [ -s "$work/launcher.cwd" ] || fail "the launcher did not run: $(cat "$work/run.out")"
  folder=$(cat "$work/launcher.cwd")
  case $folder in /tmp/tvd*) ;; *) fail "the launcher ran in $folder" ;; esac
  grep -q -x tolvex.cfg "$work/launcher.files" && grep -q -x ROMS.CFG "$work/launcher.files" ||
    fail "the demo folder held: $(cat "$work/launcher.files")"
  [ ! -e "$folder" ] || fail "the demo folder $folder is still there after the launcher ended with $code"
done

env -u DISPLAY -u WAYLAND_DISPLAY "$run_demo" "$work/build" >"$work/run.out" 2>&1 || fail "the tour failed: $(cat "$work/run.out")"
folder=$(cat "$work/tour.cwd")
[ ! -e "$folder" ] || fail "the tour's demo folder $folder is still there"
[ "$(ls "$work/build/demo-tour")" = "$(printf 'main-screen.png\nquit-box.png')" ] ||
  fail "the tour's screenshots are not in the build folder: $(cat "$work/run.out")"
grep -q -F "$work/build/demo-tour" "$work/run.out" || fail "run-demo did not say where the screenshots are: $(cat "$work/run.out")"
echo "run-demo test passed"
