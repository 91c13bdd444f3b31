#!/usr/bin/env bash
# Parse speed: generates programs of 100,000 and 200,000 lines and times kob on
# each (the program ends before its first statement, so only the parse counts).
set -eu
kob=${1:-$(dirname "$0")/../../build/kob}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for n in 100000 200000; do
    python3 "$(dirname "$0")/generate.py" $n >"$dir/p$n.kob"
    start=$(date +%s.%N)
    "$kob" "$dir/p$n.kob"
    end=$(date +%s.%N)
    python3 -c "t=$end-$start; print(f'{$n} lines: {t:.3f} s, {$n/t:,.0f} lines/s')"
done
