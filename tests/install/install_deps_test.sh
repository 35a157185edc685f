#!/usr/bin/env bash
# scripts/install-deps' reading of dpkg's package states, through a dpkg-query of our own on PATH: which
# states count as installed, and which make it install the package again. Nothing is installed.
set -uo pipefail

[ $# -eq 1 ] || { echo "usage: install_deps_test.sh INSTALL_DEPS" >&2; exit 2; }
install_deps=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The stand-in answers every package "install ok installed" except cmake, whose status is in a file; with
# no status there, dpkg-query knows no cmake, as for a package never installed.
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<STANDIN
#!/bin/sh
package=\$(eval echo "\\\${\$#}")
if [ "\$package" = cmake ]; then
  [ -s "$work/status" ] || { echo "dpkg-query: no packages found matching cmake" >&2; exit 1; }
  printf '%s' "\$(cat "$work/status")"
else
  printf 'install ok installed'
fi
STANDIN
chmod +x "$work/bin/dpkg-query"

# status of cmake | what --missing prints
cases=(
  "install ok installed|"
  "hold ok installed|"
  "deinstall ok installed|"
  "install ok triggers-pending|"
  "install ok triggers-awaited|"
  "install ok unpacked|cmake"
  "install ok half-configured|cmake"
  "install ok half-installed|cmake"
  "install reinstreq installed|cmake"
  "deinstall ok config-files|cmake"
  "unknown ok not-installed|cmake"
  "|cmake"
)
for case in "${cases[@]}"; do
  status=${case%%|*}
  expected=${case#*|}
  printf '%s' "$status" >"$work/status"
  actual=$(PATH="$work/bin:$PATH" "$install_deps" --missing 2>&1)
  [ "$actual" = "$expected" ] || fail "with cmake \"$status\", install-deps finds missing \"$actual\", not \"$expected\""
done
echo "install-deps test passed: ${#cases[@]} states"
