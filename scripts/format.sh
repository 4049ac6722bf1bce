#!/usr/bin/env bash
# Lays out the C++ sources with clang-format, as .clang-format says.
#
#   scripts/format.sh [--check] [FOLDER...]
#
# Without folders it covers every layer. --check changes nothing and fails when a file would change
# (scripts/test.sh runs it on the folders that are already laid out).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
folders=("$@")
[ ${#folders[@]} -gt 0 ] || folders=(engine commands cli fuzz packaging ui app)

files=()
for folder in "${folders[@]}"; do
  while IFS= read -r f; do
    [ -f "$f" ] && files+=("$f")
  done < <(git ls-files --cached --others --exclude-standard -- "$folder/*.cpp" "$folder/*.h")
done
[ ${#files[@]} -gt 0 ] || { echo "format: no sources in ${folders[*]}" >&2; exit 1; }

if [ $check -eq 1 ]; then
  clang-format --dry-run -Werror "${files[@]}"
  echo "format: ${#files[@]} files laid out (${folders[*]})"
else
  clang-format -i "${files[@]}"
fi
