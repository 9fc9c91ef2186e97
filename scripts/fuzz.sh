#!/usr/bin/env bash
# Runs each libFuzzer harness of build-fuzz/ for the given number of seconds, starting from its
# checked-in seeds (fuzz/corpus/<name>/, never written) and the inputs found by earlier runs
# (build-fuzz/corpus/<name>/). Prints the executions per harness; fails when one found a crash,
# a hang or a sanitizer report, whose input is kept in build-fuzz/artifacts/. Without names it
# runs every harness fuzz/CMakeLists.txt lists.
#   scripts/fuzz.sh SECONDS [NAME...]
set -uo pipefail

seconds=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"
if [ "$#" -eq 0 ]; then
  mapfile -t names <"$build/fuzz/fuzzers.txt"
  set -- "${names[@]}"
fi
status=0
summary=""
for name in "$@"; do
  corpus="$build/corpus/$name"
  artifacts="$build/artifacts/$name"
  log="$build/fuzz-$name.log"
  mkdir -p "$corpus" "$artifacts"
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/" "${dict[@]}" \
    "$corpus" "$root/fuzz/corpus/$name" >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$rc" -eq 0 ]; then
    result="no crash, hang or sanitizer report"
  else
    result="FAILED (exit $rc), see $log"
    status=1
  fi
  summary+=$(printf '%-14s %10s executions in %ss: %s' "$name" "${runs:-?}" "$seconds" "$result")$'\n'
done
printf '%s' "$summary"
exit $status
