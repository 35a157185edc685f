#!/usr/bin/env bash
# The Debian package: CPack makes it from the build into a scratch folder; lintian finds no error and no
# warning in it; its control fields name the package, its version and architecture, and every shared
# library the programs load comes from a package it depends on; apt would install it; its files are the
# install's, and the programs unpacked from it run.
set -uo pipefail

[ $# -eq 3 ] || { echo "usage: package_test.sh CPACK BUILD_DIR VERSION" >&2; exit 2; }
cpack=$1
build=$(realpath "$2")
version=$3
. "$(dirname "$0")/menu_start.sh"
# A folder DOS names as it stands, so that the home folder's DOS path is known.
work=$(dos_clean_folder) || { echo "FAIL: no folder of a clean DOS name in /tmp"; exit 1; }
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

(cd "$work" && "$cpack" --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed: $(cat "$work/cpack.log")"
package=$(ls "$work"/pkg/*.deb 2>/dev/null)
[ "$(echo "$package" | wc -w)" -eq 1 ] || fail "cpack made not one package but: $package"
[ "$(basename "$package")" = "tolvex_${version}_$(dpkg --print-architecture).deb" ] || fail "the package is $(basename "$package")"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = tolvex ] && [ "$(field Version)" = "$version" ] || fail "the package is $(field Package) $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "the architecture is $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"

# lintian: notes are allowed, errors and warnings not.
command -v lintian >/dev/null 2>&1 || fail "lintian is not installed (scripts/install-deps installs it)"
lintian "$package" >"$work/lintian.log" 2>&1
status=$?
[ "$status" -le 1 ] || fail "lintian could not check the package (exit $status): $(cat "$work/lintian.log")"
findings=$(grep -E '^[EW]: ' "$work/lintian.log")
[ -z "$findings" ] || fail "lintian finds: $findings"

depends=$(field Depends)
depend_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')

dpkg-deb -x "$package" "$work/root" || fail "the package does not unpack"
for file in bin/tolvex bin/tolvex-replay bin/tolvex-openmsx share/applications/tolvex.desktop \
  share/icons/hicolor/48x48/apps/tolvex.png share/man/man1/tolvex.1.gz share/man/man1/tolvex-replay.1.gz \
  share/mime/packages/tolvex.xml; do
  [ -f "$work/root/usr/$file" ] || fail "the package has no /usr/$file"
done

# Each library a program loads directly is found, and its package is among the dependencies.
for program in tolvex tolvex-replay tolvex-openmsx; do
  while read -r library path; do
    [ -n "$path" ] && [ "$path" != "not" ] || fail "$program needs $library, which is not found"
    owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -z "$owner" ] && owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
    [ -n "$owner" ] || fail "no package holds $path, which $program needs"
    grep -q -x -F "$owner" <<<"$depend_names" || fail "$program needs $library of $owner, which Depends ($depends) leaves out"
  done < <(objdump -p "$work/root/usr/bin/$program" | awk '/NEEDED/ { print $2 }' | while read -r lib; do
    echo "$lib $(ldd "$work/root/usr/bin/$program" | awk -v l="$lib" '$1 == l { print $3 }')"
  done)
done

# apt takes the package: its dependencies resolve. Simulated, and as a reinstall, so that apt answers the
# same whether a tolvex (this very build, say) is installed already or not.
command -v apt-get >/dev/null 2>&1 || fail "apt-get is not there"
timeout 60 apt-get install -s --reinstall --allow-downgrades --no-install-recommends "$package" >"$work/apt.log" 2>&1 &&
  grep -q '^Inst tolvex ' "$work/apt.log" || fail "apt would not install the package: $(tail -n 5 "$work/apt.log")"
others=$(grep '^Inst ' "$work/apt.log" | grep -v '^Inst tolvex ')

# Installed for real where the test may (as root, and when apt would install nothing else): the files
# are where dpkg put them, man finds every page, and the installed program started from the menu links the
# installed bridge into its new folder. The machine is left as it was found: a tolvex that was installed
# is repacked from its installed files first and put back, otherwise the package is purged again.
apt_quiet() {
  DEBIAN_FRONTEND=noninteractive timeout 600 apt-get -y -qq -o DPkg::Lock::Timeout=600 "$@" >>"$work/apt-real.log" 2>&1
}
restore() {
  case $before in
    installed) apt_quiet install --reinstall --allow-downgrades --no-install-recommends "$work"/before/tolvex_*.deb ||
      echo "FAIL: the tolvex installed before could not be put back: $(tail -n 5 "$work/apt-real.log")" ;;
    absent) apt_quiet purge tolvex || echo "FAIL: tolvex could not be purged again: $(tail -n 5 "$work/apt-real.log")" ;;
  esac
}
before=untouched
installed_for_real=no
trap 'restore; rm -rf "$work"' EXIT
status_before=$(dpkg-query -W -f='${Status}' tolvex 2>/dev/null)
# What "as it was found" means: not installed, or installed in this version with these very files.
machine_state() {
  local status
  status=$(dpkg-query -W -f='${Status} ${Version}' tolvex 2>/dev/null)
  case $status in
    "" | *not-installed*) echo absent ;;
    *)
      echo "$status"
      dpkg -L tolvex | while read -r file; do [ -f "$file" ] && [ ! -L "$file" ] && md5sum "$file"; done
      ;;
  esac
}
state_before=$(machine_state)
if [ "$(id -u)" -ne 0 ]; then
  echo "not root: the package is not installed for real"
elif [ -n "$others" ]; then
  echo "apt would install more than the package ($others): the package is not installed for real"
elif [ "$status_before" = "install ok installed" ] && ! command -v dpkg-repack >/dev/null 2>&1; then
  fail "dpkg-repack is not installed (scripts/install-deps installs it), so the installed tolvex could not be put back"
elif [ -z "$status_before" ] || [ "${status_before##* }" = not-installed ] || [ "$status_before" = "install ok installed" ]; then
  if [ "$status_before" = "install ok installed" ]; then
    mkdir "$work/before"
    (cd "$work/before" && dpkg-repack tolvex >"$work/repack.log" 2>&1) && [ -n "$(ls "$work"/before/tolvex_*.deb 2>/dev/null)" ] ||
      fail "the installed tolvex could not be repacked: $(tail -n 5 "$work/repack.log")"
    before=installed
  else
    before=absent
  fi
  apt_quiet install --reinstall --allow-downgrades --no-install-recommends "$package" ||
    fail "apt did not install the package: $(tail -n 5 "$work/apt-real.log")"
  installed_for_real="yes, and $before before"
  [ "$(dpkg-query -W -f='${Status} ${Version}' tolvex)" = "install ok installed $version" ] ||
    fail "after the install tolvex is $(dpkg-query -W -f='${Status} ${Version}' tolvex)"
  for page in tolvex tolvex-replay tolvex-openmsx; do
    [ "$(man -w "$page" 2>/dev/null)" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find the installed $page(1)"
  done
  cmp -s /usr/bin/tolvex-openmsx "$work/root/usr/bin/tolvex-openmsx" || fail "/usr/bin/tolvex-openmsx is not the package's"
  mkdir -p "$work/home" "$work/bin"
  printf '#!/bin/sh\nexit 0\n' >"$work/bin/openmsx"
  chmod +x "$work/bin/openmsx"
  program=/usr/bin/tolvex
  start_from "$work/home" "$work/bin:/usr/bin:/bin"
  wait_for_folder "$work/home/data/tolvex" ||
    { end_start; fail "started from the menu, the installed tolvex does not work in its data folder: $(cat "$work/menu.out")"; }
  end_start
  [ "$(readlink "$work/home/data/tolvex/FMSX-DOS.EXE")" = /usr/bin/tolvex-openmsx ] ||
    fail "the menu start's folder did not get a link to the installed bridge: $(ls -la "$work/home/data/tolvex")"
  # Its file selectors open first at home.
  PATH="$work/bin:/usr/bin:/bin" check_menu_start_folders
else
  echo "tolvex is in the state \"$status_before\": the package is not installed for real"
fi

# The unpacked replay tool runs the launcher through a script.
mkdir "$work/run"
printf 'key Escape\nkey Enter\n' >"$work/exit.script"
(cd "$work/run" && "$work/root/usr/bin/tolvex-replay" "$work/exit.script" >"$work/replay.out" 2>&1)
status=$?
[ "$status" -eq 0 ] && [ "$(tail -n 1 "$work/replay.out")" = "Successfully jumped out" ] ||
  fail "the packaged tolvex-replay ended with $status: $(cat "$work/replay.out")"
restore
before=untouched
state_after=$(machine_state)
[ "$state_after" = "$state_before" ] ||
  fail "the machine's tolvex is not as it was found: $(diff <(echo "$state_before") <(echo "$state_after"))"
echo "package test passed: $(basename "$package"), installed for real: $installed_for_real, Depends: $depends"
