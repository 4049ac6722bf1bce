#!/usr/bin/env bash
# Measures how long the program takes to show its first window, and its memory at that moment, against
# a bare Qt Widgets program that shows one empty 120 x 80 window: both on the same Xvfb server, run
# alternately, the median of each kept.
#
#   scripts/measure-start.sh [RUNS]      RUNS pairs, 7 by default; builds first
#
# Each program reports for itself (app/StartProbe.cpp): launch to the first exposed window, painted,
# and VmRSS then. Goal: both ratios at most 1.2.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}

scripts/build.sh >/dev/null
program=build/app/adatta
bare=build/app/adatta_bare_window

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

# One start: prints "start_ms rss_kib".
measure() {
  local line
  line=$(DISPLAY=$display QT_QPA_PLATFORM=xcb ADATTA_START_PROBE=$(date +%s%N) timeout 30 "$1" 2>/dev/null |
    grep '^start_ms=') || { echo "measure-start: $1 showed no window" >&2; exit 1; }
  echo "$line" | sed 's/start_ms=\([0-9.]*\) rss_kib=\([0-9]*\)/\1 \2/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each to warm the file cache, not counted.
measure "$bare" >/dev/null
measure "$program" >/dev/null

: >build/start-bare.txt
: >build/start-program.txt
for _ in $(seq "$runs"); do
  measure "$bare" >>build/start-bare.txt
  measure "$program" >>build/start-program.txt
done

bare_ms=$(cut -d' ' -f1 build/start-bare.txt | median)
bare_kib=$(cut -d' ' -f2 build/start-bare.txt | median)
program_ms=$(cut -d' ' -f1 build/start-program.txt | median)
program_kib=$(cut -d' ' -f2 build/start-program.txt | median)
awk -v bm="$bare_ms" -v bk="$bare_kib" -v pm="$program_ms" -v pk="$program_kib" -v n="$runs" 'BEGIN {
  printf "median of %d alternated starts\n", n
  printf "bare window : %8.1f ms %8d KiB\n", bm, bk
  printf "adatta      : %8.1f ms %8d KiB\n", pm, pk
  printf "ratio       : %8.2f    %8.2f\n", pm / bm, pk / bk
}'
