#!/usr/bin/env bash
# Measures how long the program takes to show its first window, and its memory at that moment, against
# a bare Qt Widgets program that shows one empty 120 x 80 window: both on the same Xvfb server, run
# alternately, the median of each kept. A third program, an empty window of the input window's size
# with one caption in the program's font, shows what the window's size and a font cost by themselves.
#
#   scripts/measure-start.sh [RUNS]      RUNS rounds, 7 by default; builds first
#
# Each program reports for itself (app/StartProbe.cpp): launch to the first exposed window, painted,
# VmRSS then, and the processor time used so far (user + system), which other work on the machine
# moves far less than the wall clock. Goal: time and memory at most 1.2 times the bare window's.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-7}

scripts/build.sh >/dev/null
programs=(build/app/adatta_bare_window build/app/adatta_floor_window build/app/adatta)
names=("bare window" "floor window" "adatta")

display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

# One start: prints "start_ms rss_kib cpu_ms".
measure() {
  local line
  line=$(DISPLAY=$display QT_QPA_PLATFORM=xcb ADATTA_START_PROBE=$(date +%s%N) timeout 30 "$1" 2>/dev/null |
    grep '^start_ms=') || { echo "measure-start: $1 showed no window" >&2; exit 1; }
  echo "$line" | sed 's/start_ms=\([0-9.]*\) rss_kib=\([0-9]*\) cpu_ms=\([0-9.]*\)/\1 \2 \3/'
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each to warm the file cache, not counted.
for p in "${programs[@]}"; do measure "$p" >/dev/null; done

for i in "${!programs[@]}"; do : >"build/start-$i.txt"; done
for _ in $(seq "$runs"); do
  for i in "${!programs[@]}"; do measure "${programs[$i]}" >>"build/start-$i.txt"; done
done

echo "median of $runs alternated starts"
printf '%-13s %9s %10s %9s   %s\n' "" "time" "memory" "cpu" "ratios to the bare window"
for i in "${!programs[@]}"; do
  ms[$i]=$(cut -d' ' -f1 "build/start-$i.txt" | median)
  kib[$i]=$(cut -d' ' -f2 "build/start-$i.txt" | median)
  cpu[$i]=$(cut -d' ' -f3 "build/start-$i.txt" | median)
  awk -v n="${names[$i]}" -v m="${ms[$i]}" -v k="${kib[$i]}" -v c="${cpu[$i]}" \
      -v bm="${ms[0]}" -v bk="${kib[0]}" -v bc="${cpu[0]}" 'BEGIN {
    printf "%-13s %6.1f ms %6d KiB %6.1f ms   time %.2f  memory %.2f  cpu %.2f\n", n, m, k, c, m / bm, k / bk, c / bc
  }'
done
