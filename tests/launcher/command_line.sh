#!/usr/bin/env bash
# The questions a desktop program answers without a window: --help and --version print and end with 0
# where there is no display at all, before the program looks for one or makes its data folder (the start
# stands where a menu's would, in the home folder without a terminal); a wrong option prints why and the
# usage on the error output and ends with 2; so does a file that is not there, told with why.
#   command_line.sh TOLVEX VERSION
set -uo pipefail
program=$(realpath "${1:?usage: command_line.sh TOLVEX VERSION}")
version=${2:?usage: command_line.sh TOLVEX VERSION}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs the program with the arguments given, in the home folder, no display and no terminal; leaves
# status, out and err.
run() {
  (cd "$home" && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" SDL_VIDEODRIVER=x11 \
    "$program" "$@" >"$home/.out" 2>"$home/.err" </dev/null)
  status=$?
  out=$(cat "$home/.out")
  err=$(cat "$home/.err")
}

for question in --help -h; do
  run "$question"
  [ "$status" -eq 0 ] || fail "$question ended with $status: $err"
  [[ $out == "Usage: tolvex [FILE]..."* ]] || fail "$question printed \"$out\""
  [[ $out == *"--version"* && $out == *"F11"* ]] || fail "$question printed \"$out\""
  [ -z "$err" ] || fail "$question wrote \"$err\" on the error output"
done
usage=$out

run --version GAME.ROM
[ "$status" -eq 0 ] || fail "--version ended with $status: $err"
[ "$out" = "tolvex $version" ] || fail "--version printed \"$out\""
[ -z "$err" ] || fail "--version wrote \"$err\" on the error output"

for wrong in --bogus -x; do
  run GAME.ROM "$wrong"
  [ "$status" -eq 2 ] || fail "$wrong ended with $status"
  [ -z "$out" ] || fail "$wrong printed \"$out\" on the standard output"
  [ "$err" = "tolvex: unknown option $wrong"$'\n'"$usage" ] || fail "$wrong wrote \"$err\""
done

# A file that is not there is told on the error output and the program ends with 2 before it looks for
# a display; a file that is there beside it is not told.
: >"$home/GAME.ROM"
run GAME.ROM GMAE.ROM
[ "$status" -eq 2 ] || fail "a missing file ended with $status: $err"
[ -z "$out" ] || fail "a missing file printed \"$out\" on the standard output"
[ "$err" = "tolvex: GMAE.ROM: No such file or directory" ] || fail "a missing file wrote \"$err\""

[ ! -e "$home/.local" ] || fail "a question made the data folder: $(find "$home/.local")"
echo "command line passed"
