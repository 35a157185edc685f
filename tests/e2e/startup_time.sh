#!/usr/bin/env bash
# The time from starting the real program to its first visible frame, on a private Xvfb of its own:
#   tests/e2e/startup_time.sh TOLVEX TOLVEX_REPLAY E2E_PICTURE E2E_X [RUNS]
# e.g. with the build of `make`: build/tolvex build/tolvex-replay build/tests/e2e_picture build/tests/e2e_x.
# The launcher draws its screen under a dark palette and shows it in one step, so the first frame with a
# lit pixel of the main window's title bar is the first visible one. Each run starts in a fresh folder
# with no files; the figures are printed as milliseconds from the start, lowest, median and highest.
[ $# -eq 4 ] || [ $# -eq 5 ] || {
  echo "usage: $0 TOLVEX TOLVEX_REPLAY E2E_PICTURE E2E_X [RUNS]" >&2
  exit 2
}
runs=${5:-15}
test_name=desktop_manners
source "$(dirname "$0")/replay_session.sh" "$1" "$2" "$3" "$4" "$(mktemp -u)"

frames=()
viewable=()
for ((run = 1; run <= runs; ++run)); do
  make_run_folder
  # The replay's first shot gives the colour the probed pixel must show.
  ((run > 1)) || run_replay
  start_program 600 80 start.png >"$work/start.txt"
  frames+=("$start_ms")
  viewable+=("$(sed -n 's/.*viewable after \([0-9]*\) ms.*/\1/p' "$work/start.txt")")
  kill "$program_pid"
  wait "$program_pid" 2>/dev/null
  untrack "$program_pid"
  rm -rf "$run_dir"
  run_dir=
done

summary() {
  sort -n | awk '{ v[NR] = $1 } END { printf "lowest %d, median %d, highest %d ms\n", v[1], v[int((NR + 1) / 2)], v[NR] }'
}
echo "first visible frame over $runs starts: $(printf '%s\n' "${frames[@]}" | summary)"
echo "window viewable:                      $(printf '%s\n' "${viewable[@]}" | summary)"
