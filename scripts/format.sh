#!/usr/bin/env bash
# Lays out the C++ sources with clang-format, as .clang-format says.
#
#   scripts/format.sh [--check] [FOLDER...]
#
# Without folders it covers every layer. --check changes nothing and fails when a file would change.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
folders=("$@")
source scripts/sources.sh
source_files folders "*.cpp" "*.h"
[ ${#files[@]} -gt 0 ] || { echo "format: no sources in ${folders[*]}" >&2; exit 1; }

if [ $check -eq 1 ]; then
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files laid out (${folders[*]})"
else
  clang-format -i "${files[@]}"
fi
