#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) over the C++ sources, with the compile commands of the normal build.
#
#   scripts/tidy.sh [FOLDER...]
#
# Without folders it covers every layer. Fails on any warning.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null  # the compile commands, and the files Qt generates for ui/

folders=("$@")
source scripts/sources.sh
source_files folders "*.cpp"
[ ${#files[@]} -gt 0 ] || { echo "tidy: no sources in ${folders[*]}" >&2; exit 1; }

log=build/clang-tidy.log
# Headers are checked through the files that include them (HeaderFilterRegex).
status=0
run-clang-tidy-14 -p build -j2 -quiet "${files[@]}" >"$log" 2>&1 || status=$?
if [ $status -ne 0 ] || grep -Eq '(warning|error):' "$log"; then
  grep -E -A3 '(warning|error):' "$log" | sed 's/\x1b\[[0-9;]*m//g'
  echo "tidy: findings in ${folders[*]} (full output in $log)" >&2
  exit 1
fi
echo "tidy: ${#files[@]} files clean (${folders[*]})"
