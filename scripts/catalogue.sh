#!/usr/bin/env bash
# Prints the texts of the layers below the windows, Italian key and English, one a line separated by a tab,
# for a translator to read or a new language to start from. Builds the small tool first if needed.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
if [ ! -d "$BUILD" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$BUILD" --target adatta_catalogue >/dev/null
"$BUILD/commands/adatta_catalogue"
