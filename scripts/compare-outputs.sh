#!/usr/bin/env bash
# Runs every case of scripts/output-cases.txt through two adatta-cli builds, in text and JSON, with
# the CSV, Touchstone and netlist exports, and shows any byte that differs. A change meant to move no
# number passes with no output.
#   scripts/compare-outputs.sh OLD_CLI NEW_CLI
set -uo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 OLD_CLI NEW_CLI" >&2; exit 2; }
old=$(realpath "$1"); new=$(realpath "$2")
data=$(realpath io/tests/data)
out=$(mktemp -d)
status=0
while IFS=$'\t' read -r name args; do
    case "$name" in ''|'#'*) continue ;; esac
    args=${args//DATA/$data}
    for side in old new; do
        cli=$old; [ $side = new ] && cli=$new
        dir=$out/$side/$name; mkdir -p "$dir"
        # shellcheck disable=SC2086
        (cd "$dir" && "$cli" $args >text.txt 2>text.err; echo "exit $?" >>text.txt
         "$cli" $args --json >json.txt 2>json.err; echo "exit $?" >>json.txt
         "$cli" $args --export-csv sweep.csv --export-s2p sweep.s2p --netlist net.cir >/dev/null 2>&1
         # The Touchstone export dates itself.
         [ -f sweep.s2p ] && sed -i '/^! .*[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]/d' sweep.s2p
         true)
    done
    if ! diff -r "$out/old/$name" "$out/new/$name" >"$out/$name.diff"; then
        echo "== $name: $args"; head -40 "$out/$name.diff"; status=1
    fi
done <scripts/output-cases.txt
rm -rf "$out"
exit $status
