#!/usr/bin/env bash
# Prints Driftleaf's benchmark figures (no pass or fail): the whole-process figures on a private
# Xvfb with icewm, beside a raw Xlib and a minimal Qt program, then every Google Benchmark program
# (build/bench/driftleaf_bench_*).
# Arguments go to the process figures: --repeat N (start-up runs, default 3), --idle-seconds S.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${DRIFTLEAF_BUILD:-$root/build}"

"$build/bench/driftleaf_process_bench" --driftleaf "$build/driftleaf" \
  --xlib "$build/bench/xlib_windows" --qt "$build/bench/qt_windows" "$@"

for program in "$build"/bench/driftleaf_bench_*; do
  [ -x "$program" ] || continue
  echo
  echo "$(basename "$program"):"
  "$program"
done
