#!/usr/bin/env bash
# Builds everything and runs every test. CI runs this same script.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
export QT_QPA_PLATFORM=offscreen

# Layout first: it is quick and says at once what a reformat would fix.
scripts/format.sh --check
# The installation and the Debian package, from the build above.
scripts/package.sh build
# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/).
scripts/sanitize.sh
# Each fuzz target for a bounded number of runs (build-fuzz/); scripts/fuzz.sh SECONDS runs them longer.
scripts/fuzz.sh --smoke
# clang-tidy over every layer.
scripts/tidy.sh

# The normal build's suite last, so that its summary closes the output.
ctest --test-dir build --output-on-failure -j2
