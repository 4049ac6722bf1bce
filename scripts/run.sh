#!/usr/bin/env bash
# Builds Adatta and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/app/adatta "$@"
