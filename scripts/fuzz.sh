#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in build-fuzz/ and runs each one.
#
#   scripts/fuzz.sh [SECONDS]   each target for SECONDS (default 300), keeping what it learns in
#                               build-fuzz/corpus/<target> for the next run
#   scripts/fuzz.sh --smoke     each target for a bounded number of runs from the seed corpus, with a
#                               fixed seed (what scripts/test.sh runs, about a minute in all)
#
# A crash, a hang, a sanitizer report or a broken property stops the target and fails the script; the
# input that did it is left in build-fuzz/artifacts/. Replay one with build-fuzz/fuzz/fuzz_<target> FILE.
# Seeds are in fuzz/corpus/<target>; add a regression case beside the code that a finding concerns.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

mode=long
seconds=300
case "${1:-}" in
  --smoke) mode=smoke ;;
  "") ;;
  *[!0-9]*) echo "usage: $0 [SECONDS | --smoke]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DADATTA_BUILD_FUZZ=ON -DADATTA_BUILD_UI=OFF -DADATTA_BUILD_TESTS=OFF >/dev/null
cmake --build build-fuzz -j2 --target adatta_fuzzers

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build-fuzz/artifacts

# Runs in smoke mode: the sequence target runs the whole match (100001 iterations) on every input that
# passes the fields, so it gets far fewer runs than the two text targets.
declare -A smoke_runs=([field_filter]=4000000 [number]=4000000 [match_design]=40000 [touchstone]=300000
  [design_file]=300000)

# The targets as fuzz/CMakeLists.txt lists them.
read -r -a targets <<<"$(sed -n 's/^set(ADATTA_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt)"
for target in "${targets[@]}"; do
  options=(-artifact_prefix=build-fuzz/artifacts/ -timeout=10 -print_final_stats=1)
  [ -f "fuzz/$target.dict" ] && options+=(-dict="fuzz/$target.dict")
  if [ "$mode" = smoke ]; then
    work=build-fuzz/smoke/$target
    rm -rf "$work"
    options+=(-runs="${smoke_runs[$target]:-300000}" -seed=1)
  else
    work=build-fuzz/corpus/$target
    options+=(-max_total_time="$seconds")
  fi
  mkdir -p "$work"
  echo "fuzz_$target: ${options[*]}"
  # New inputs go to the first folder, so the seeds in the repository stay as they are.
  log=build-fuzz/fuzz_$target.log
  if ! build-fuzz/fuzz/fuzz_$target "${options[@]}" "$work" "fuzz/corpus/$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target: FINDING (input in build-fuzz/artifacts/, log in $log)" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units)' "$log" | sed "s/^/fuzz_$target: /"
done
