#!/usr/bin/env bash
# The install: `cmake --install` of the build into a scratch DESTDIR, at /usr and at another prefix. Every
# file lands where the desktop looks for it, the desktop entry names the installed program and icon, the
# manual pages format without a warning, and the installed programs run: the replay tool takes the
# launcher through a script without a window, and the program without a display says why it can't start.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: install_test.sh CMAKE BUILD_DIR" >&2; exit 2; }
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "the install failed: $(cat "$work/install.log")"
root="$work/root/usr"
for file in bin/tolvex bin/tolvex-replay bin/tolvex-openmsx share/applications/tolvex.desktop \
  share/man/man1/tolvex.1.gz share/man/man1/tolvex-replay.1.gz share/doc/tolvex/README.md; do
  [ -f "$root/$file" ] || fail "$file was not installed"
done
for program in tolvex tolvex-replay tolvex-openmsx; do
  [ -x "$root/bin/$program" ] || fail "bin/$program is not executable"
done
for size in 16 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/tolvex.png"
  [ -f "$icon" ] || fail "no ${size} x ${size} icon"
  # A PNG's width and height stand at bytes 16 and 20 of its header.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$width x $height" = "$size x $size" ] || fail "the ${size} x ${size} icon is $width x $height"
done
# Nothing the tests or benchmarks build goes along.
extra=$(cd "$root" && find . -type f | grep -v -E '^\./(bin/tolvex(-replay|-openmsx)?|share/(applications|man|doc|icons)/.*)$')
[ -z "$extra" ] || fail "the install holds more: $extra"

entry="$root/share/applications/tolvex.desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "the desktop entry is not valid: $(cat "$work/validate.log")"
  [ ! -s "$work/validate.log" ] || fail "the desktop entry has warnings: $(cat "$work/validate.log")"
fi
grep -q -x 'Exec=tolvex' "$entry" || fail "the desktop entry does not start the installed tolvex"
grep -q -x 'Icon=tolvex' "$entry" || fail "the desktop entry's icon is not the installed one"

for page in tolvex tolvex-replay; do
  gzip -dc "$root/share/man/man1/$page.1.gz" | groff -man -ww -z >"$work/groff.log" 2>&1
  [ ! -s "$work/groff.log" ] || fail "man page $page has warnings: $(cat "$work/groff.log")"
  man -l "$root/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" || fail "man page $page does not format"
done

# The installed replay tool runs the launcher without a window: a shot, then Escape and Enter end it.
mkdir "$work/run"
printf 'shot start.png\nkey Escape\nkey Enter\n' >"$work/exit.script"
(cd "$work/run" && "$root/bin/tolvex-replay" "$work/exit.script" >"$work/replay.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the installed tolvex-replay ended with $status: $(cat "$work/replay.out")"
[ "$(cat "$work/replay.out")" = "$(printf 'Tolvex V4.1 by Quillemot\nSuccessfully jumped out')" ] ||
  fail "the installed tolvex-replay printed: $(cat "$work/replay.out")"
[ -s "$work/run/start.png" ] || fail "the installed tolvex-replay took no shot"
[ -f "$work/run/FMSX.CFG" ] && [ -f "$work/run/tolvex.cfg" ] || fail "the launcher wrote no configuration files"

# Without a display the program says so and ends.
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= timeout 20 "$root/bin/tolvex" \
  >"$work/program.out" 2>&1 </dev/null)
status=$?
[ "$status" -eq 1 ] && grep -q 'Graphics initialization error' "$work/program.out" ||
  fail "the installed tolvex without a display ended with $status: $(cat "$work/program.out")"

# Another prefix is honoured as well.
DESTDIR="$work/other" "$cmake" --install "$build" --prefix /opt/tolvex >"$work/install.log" 2>&1 ||
  fail "the install at /opt/tolvex failed: $(cat "$work/install.log")"
[ -x "$work/other/opt/tolvex/bin/tolvex" ] && [ -f "$work/other/opt/tolvex/share/applications/tolvex.desktop" ] ||
  fail "the install did not honour the prefix /opt/tolvex"
echo "install test passed"
