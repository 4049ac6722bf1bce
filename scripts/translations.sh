#!/usr/bin/env bash
# Refreshes the English translation file from the windows' sources: new texts come in unfinished, texts no
# longer in the code go. Then fill in each unfinished English (Qt Linguist, `linguist ui/translations/adatta_en.ts`,
# or by hand) and build: the .qm is compiled into the program. Italian is the source language.
# Usage: scripts/translations.sh [TS_FILE]   (TS_FILE defaults to ui/translations/adatta_en.ts)
set -euo pipefail
cd "$(dirname "$0")/.."
ts="${1:-ui/translations/adatta_en.ts}"
lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
# The same files and options as ui/translations/CMakeLists.txt's update_translations target.
mapfile -t sources < <(find ui app -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' | sort
                       find ui/report -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' | sort)
"$lupdate" -silent -I . -locations none -no-obsolete -source-language it_IT -target-language en "${sources[@]}" -ts "$ts"
