#!/usr/bin/env bash
# List speed: lists.kob with 10,000 and 100,000 rows, offscreen; the best of
# three runs of each phase, and how much longer the larger lists take.
set -eu
kob=$(realpath "${1:-$(dirname "$0")/../../build/kob}")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir -m 700 run
export XDG_RUNTIME_DIR=$dir/run QT_QPA_PLATFORM=offscreen
for n in 10000 100000; do
    for _ in 1 2 3; do
        "$kob" "$here/lists.kob" "$n" </dev/null
    done >"times.$n"
    if grep -q wrong "times.$n"; then
        echo "lists.kob gave a wrong answer with $n rows" >&2
        exit 1
    fi
done
python3 - <<'PY'
def best(n):
    runs = [list(map(float, line.split())) for line in open(f"times.{n}")]
    return [min(r[i] for r in runs) for i in range(4)]
small, large = best(10000), best(100000)
names = ["LISTBOX ADD, one new item each", "COLUMNBOX ADD, one new row each",
         "1,000 LISTBOX GET$ at random positions", "LISTBOX ADD at a position, each waits"]
print(f"{'':40} {'10,000 rows':>12} {'100,000 rows':>13} {'growth':>7}")
for name, a, b in zip(names, small, large):
    print(f"{name:40} {a * 1000:9.0f} ms {b * 1000:10.0f} ms {b / a:6.1f}x")
PY
