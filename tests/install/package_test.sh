#!/usr/bin/env bash
# The Debian package: CPack makes it from the build into a scratch folder; its control fields name the
# package, its version and architecture, and every shared library the programs load comes from a package
# it depends on; apt would install it; its files are the install's, and the programs unpacked from it run.
set -uo pipefail

[ $# -eq 2 ] || { echo "usage: package_test.sh CPACK BUILD_DIR" >&2; exit 2; }
cpack=$1
build=$(realpath "$2")
work=$(mktemp -d)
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
[ "$(basename "$package")" = "tolvex_4.1_$(dpkg --print-architecture).deb" ] || fail "the package is $(basename "$package")"
field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = tolvex ] && [ "$(field Version)" = 4.1 ] || fail "the package is $(field Package) $(field Version)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "the architecture is $(field Architecture)"
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || fail "no maintainer or description"
depends=$(field Depends)
depend_names=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')

dpkg-deb -x "$package" "$work/root" || fail "the package does not unpack"
for file in bin/tolvex bin/tolvex-replay bin/tolvex-openmsx share/applications/tolvex.desktop \
  share/icons/hicolor/48x48/apps/tolvex.png share/man/man1/tolvex.1.gz share/man/man1/tolvex-replay.1.gz; do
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

# apt takes the package: its dependencies resolve (simulated, so the machine is not changed).
if command -v apt-get >/dev/null 2>&1; then
  timeout 60 apt-get install -s "$package" >"$work/apt.log" 2>&1 && grep -q '^Inst tolvex ' "$work/apt.log" ||
    fail "apt would not install the package: $(tail -n 5 "$work/apt.log")"
fi

# The unpacked replay tool runs the launcher through a script.
mkdir "$work/run"
printf 'key Escape\nkey Enter\n' >"$work/exit.script"
(cd "$work/run" && "$work/root/usr/bin/tolvex-replay" "$work/exit.script" >"$work/replay.out" 2>&1)
status=$?
[ "$status" -eq 0 ] && [ "$(tail -n 1 "$work/replay.out")" = "Successfully jumped out" ] ||
  fail "the packaged tolvex-replay ended with $status: $(cat "$work/replay.out")"
echo "package test passed: $(basename "$package"), Depends: $depends"
