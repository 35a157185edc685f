#!/usr/bin/env bash
# Runs launch_count.sh for every way of launching at once, each on an X server of its own (one pointer and
# one keyboard per server), with the stand-in of STAND_IN_SECONDS and WINDOW_MANAGER as given:
#   launch_count_all.sh TOLVEX TOLVEX_REPLAY E2E_PICTURE E2E_X FAILURE_FOLDER
# Exits 77 when every case was skipped, 1 when any failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
pids=()
ways=(click press-release enter keypad-enter)
for way in "${ways[@]}"; do
  LAUNCH_BY=$way "$here/launch_count.sh" "$@" >"$logs/$way.log" 2>&1 &
  pids+=($!)
done
failed=0
skipped=0
for i in "${!ways[@]}"; do
  wait "${pids[$i]}"
  status=$?
  echo "=== ${ways[$i]}: exit $status"
  cat "$logs/${ways[$i]}.log"
  if [ "$status" -eq 77 ]; then
    skipped=$((skipped + 1))
  elif [ "$status" -ne 0 ]; then
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
[ "$skipped" -lt "${#ways[@]}" ] || exit 77
exit 0
