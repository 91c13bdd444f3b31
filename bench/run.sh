#!/usr/bin/env bash
# Runs the whole benchmark suite: builds Kob in Release (-O2) in build-release/,
# runs every program under Kob and the peers, checks the result lines and writes
# the table to bench/results.md and into bench/README.md.
# RUNS=n (default 5), TIMEOUT=s per run (default 60), KOB=path to skip the build.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${KOB:-}" ]; then
    cmake -S "$here/.." -B "$here/../build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$here/../build-release" --target kob >/dev/null
    export KOB="$here/../build-release/kob"
fi
python3 "$here/runner.py" "$here/results.md"
# The README keeps the latest table between its two markers.
python3 - "$here/README.md" "$here/results.md" <<'PY'
import sys
readme, results = sys.argv[1], sys.argv[2]
text = open(readme).read()
table = open(results).read()
start, end = "<!-- results -->", "<!-- /results -->"
if start in text and end in text:
    head, rest = text.split(start, 1)
    text = head + start + "\n" + table + end + rest.split(end, 1)[1]
else:
    text += "\n" + start + "\n" + table + end + "\n"
open(readme, "w").write(text)
PY
