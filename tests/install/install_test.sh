#!/usr/bin/env bash
# The install: `cmake --install` of the build into a scratch DESTDIR, at /usr and at another prefix. Every
# file lands where the desktop looks for it, the desktop entry names the installed program and icon, the
# AppStream metadata is valid and names that entry, the manual pages format without a warning and carry
# the project's version, and the installed programs run: the replay tool takes the
# launcher through a script without a window, the program without a display says why it can't start, and
# started as the desktop's menu starts it, the program works in its own data folder and its file
# selectors open first at home.
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: install_test.sh CMAKE BUILD_DIR VERSION" >&2; exit 2; }
cmake=$1
build=$2
version=$3
. "$(dirname "$0")/menu_start.sh"
# A folder DOS names as it stands, so that the home folder's DOS path is known.
work=$(dos_clean_folder) || { echo "FAIL: no folder of a clean DOS name in /tmp"; exit 1; }
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "the install failed: $(cat "$work/install.log")"
root="$work/root/usr"
metainfo=share/metainfo/invalid.tolvex.tolvex.metainfo.xml
for file in bin/tolvex bin/tolvex-replay bin/tolvex-openmsx share/applications/tolvex.desktop "$metainfo" \
  share/man/man1/tolvex.1.gz share/man/man1/tolvex-replay.1.gz share/man/man1/tolvex-openmsx.1.gz \
  share/doc/tolvex/README.md share/doc/tolvex/tolvex-openmsx.md share/doc/tolvex/copyright \
  share/doc/tolvex/changelog.gz share/mime/packages/tolvex.xml; do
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
extra=$(cd "$root" && find . -type f | grep -v -E '^\./(bin/tolvex(-replay|-openmsx)?|share/(applications|metainfo|man|doc|icons)/.*|share/mime/packages/tolvex.xml)$')
[ -z "$extra" ] || fail "the install holds more: $extra"

entry="$root/share/applications/tolvex.desktop"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" >"$work/validate.log" 2>&1 || fail "the desktop entry is not valid: $(cat "$work/validate.log")"
  [ ! -s "$work/validate.log" ] || fail "the desktop entry has warnings: $(cat "$work/validate.log")"
fi
grep -q -x 'Exec=tolvex %f' "$entry" || fail "the desktop entry does not start the installed tolvex with a file"
grep -q -x 'MimeType=application/x-msx-rom;' "$entry" || fail "the desktop entry does not take MSX ROM images"
# The MIME database built with our names gives ROM images (any case) that type.
if command -v update-mime-database >/dev/null 2>&1 && [ -f /usr/share/mime/packages/freedesktop.org.xml ]; then
  mkdir -p "$work/mime/packages"
  cp /usr/share/mime/packages/freedesktop.org.xml "$root/share/mime/packages/tolvex.xml" "$work/mime/packages/"
  update-mime-database "$work/mime" >"$work/mime.log" 2>&1 || fail "the MIME database does not take our names: $(cat "$work/mime.log")"
  for glob in '*.rom' '*.mx1' '*.mx2' '*.ri' '*.msx'; do
    grep -q -F ":application/x-msx-rom:$glob" "$work/mime/globs2" || fail "$glob is not an MSX ROM image's name"
  done
fi
grep -q -x 'Icon=tolvex' "$entry" || fail "the desktop entry's icon is not the installed one"

# The software centres' description: valid without looking anything up on the net, of this version, and
# launching the installed menu entry.
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$root/$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli finds the metadata not valid: $(cat "$work/appstream.log")"
  ! grep -E '^[EW]:' "$work/appstream.log" || fail "appstreamcli warns: $(cat "$work/appstream.log")"
fi
grep -q '<launchable type="desktop-id">tolvex.desktop</launchable>' "$root/$metainfo" ||
  fail "the metadata does not launch the installed menu entry"
grep -q "<release version=\"$version\" " "$root/$metainfo" || fail "the metadata's release is not $version"

for page in tolvex tolvex-replay tolvex-openmsx; do
  gzip -dc "$root/share/man/man1/$page.1.gz" | groff -man -ww -z >"$work/groff.log" 2>&1
  [ ! -s "$work/groff.log" ] || fail "man page $page has warnings: $(cat "$work/groff.log")"
  man -l "$root/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" || fail "man page $page does not format"
  gzip -dc "$root/share/man/man1/$page.1.gz" | head -n 1 | grep -q -F "\"Tolvex $version\"" ||
    fail "man page $page is not of version $version: $(gzip -dc "$root/share/man/man1/$page.1.gz" | head -n 1)"
done

# The installed replay tool runs the launcher without a window: a shot, then Escape and Enter end it.
mkdir "$work/run"
printf 'shot start.png\nkey Escape\nkey Enter\n' >"$work/exit.script"
(cd "$work/run" && "$root/bin/tolvex-replay" "$work/exit.script" >"$work/replay.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "the installed tolvex-replay ended with $status: $(cat "$work/replay.out")"
[ "$(cat "$work/replay.out")" = "$(printf 'Tolvex V%s by Quillemot\nSuccessfully jumped out' "$version")" ] ||
  fail "the installed tolvex-replay printed: $(cat "$work/replay.out")"
[ -s "$work/run/start.png" ] || fail "the installed tolvex-replay took no shot"
[ -f "$work/run/FMSX.CFG" ] && [ -f "$work/run/tolvex.cfg" ] || fail "the launcher wrote no configuration files"

# Without a display the program says so and ends.
(cd "$work/run" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= timeout 20 "$root/bin/tolvex" \
  >"$work/program.out" 2>&1 </dev/null)
status=$?
[ "$status" -eq 1 ] && grep -q 'Graphics initialization error' "$work/program.out" ||
  fail "the installed tolvex without a display ended with $status: $(cat "$work/program.out")"

# Started as the menu starts it (no terminal, the home folder as its working folder), the installed
# program works in $XDG_DATA_HOME/tolvex, made now, with a link to the installed bridge put in as the
# emulator when openMSX is on PATH (a stand-in here), so that an upgrade of the bridge reaches it. SDL's dummy driver stands in for the display; the program is ended
# once its working folder shows.
mkdir -p "$work/home" "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/openmsx"
chmod +x "$work/bin/openmsx"
data_folder="$work/home/data/tolvex"
program="$root/bin/tolvex"
start_from "$work/home" "$work/bin:$PATH"
wait_for_folder "$data_folder" || { end_start; fail "started from the menu, the program does not work in $data_folder: $(cat "$work/menu.out")"; }
end_start
# Its file selectors open first at home, not in its working folder: once more from the menu, in a window
# and ended by the user's Escape and "Yes", it leaves the home folder as the ROM, disk and tape folders in
# the tolvex.cfg of its data folder.
check_menu_start_folders
[ "$(readlink "$data_folder/FMSX-DOS.EXE")" = "$root/bin/tolvex-openmsx" ] && [ -x "$data_folder/FMSX-DOS.EXE" ] ||
  fail "the new folder did not get a link to the installed bridge as FMSX-DOS.EXE: $(ls -la "$data_folder")"
# An upgrade renames the new bridge over the old one, as dpkg does: the folder runs the new one at once.
cp "$root/bin/tolvex-openmsx" "$work/bridge.new" && printf 'an upgrade' >>"$work/bridge.new"
mv "$work/bridge.new" "$root/bin/tolvex-openmsx"
cmp -s "$data_folder/FMSX-DOS.EXE" "$root/bin/tolvex-openmsx" ||
  fail "after an upgrade of the bridge the folder's FMSX-DOS.EXE is not the new one"
[ "$(ls -A "$work/home")" = data ] || fail "the program wrote into the home folder: $(ls -A "$work/home")"
# A folder that is there already gets no program; nor does a new one without openMSX.
rm "$data_folder/FMSX-DOS.EXE"
start_from "$work/home" "$work/bin:$PATH"
wait_for_folder "$data_folder" || { end_start; fail "the second start does not work in $data_folder"; }
end_start
[ ! -e "$data_folder/FMSX-DOS.EXE" ] || fail "a program was put into the folder that was there already"
rm -rf "$work/home/data"
mkdir -p "$work/nothing"
start_from "$work/home" "$work/nothing"
wait_for_folder "$data_folder" || { end_start; fail "without openMSX the program does not work in $data_folder"; }
end_start
[ ! -e "$data_folder/FMSX-DOS.EXE" ] || fail "without openMSX a bridge was put in all the same"
# Started elsewhere, it works where it was started.
rm -rf "$work/home/data"
start_from "$work/run" "$work/bin:$PATH"
wait_for_folder "$work/run" || { end_start; fail "started in $work/run the program works in $(readlink "/proc/$menu_pid/cwd")"; }
end_start
[ ! -e "$work/home/data" ] || fail "a start outside the home folder made the data folder"

# Another prefix is honoured as well.
DESTDIR="$work/other" "$cmake" --install "$build" --prefix /opt/tolvex >"$work/install.log" 2>&1 ||
  fail "the install at /opt/tolvex failed: $(cat "$work/install.log")"
[ -x "$work/other/opt/tolvex/bin/tolvex" ] && [ -f "$work/other/opt/tolvex/share/applications/tolvex.desktop" ] ||
  fail "the install did not honour the prefix /opt/tolvex"
echo "install test passed"
