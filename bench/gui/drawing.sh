#!/usr/bin/env bash
# Drawing speed: DRAW LINE into a view and into a bitmap, DRAW BITMAP into a
# view, each at two sizes, under Kob and (with Debian's python3-pyqt6, which
# bench/install-peers.sh installs) the same work done directly with Qt from
# CPython (drawing.py). Offscreen.
# Prints the best of five wall-clock times, the cost of one call (the time
# above the run with no calls, divided by the calls) and Kob's ratio to it.
set -eu
kob=$(realpath "${1:-$(dirname "$0")/../../build/kob}")
here=$(cd "$(dirname "$0")" && pwd)
python=/usr/bin/python3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir -m 700 run
export XDG_RUNTIME_DIR=$dir/run QT_QPA_PLATFORM=offscreen
have_pyqt=0
"$python" -c "import PyQt6.QtWidgets" 2>/dev/null && have_pyqt=1
best_of_five() { # command...: the best wall-clock time in seconds
    local best=
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s.%N)
        "$@" </dev/null >/dev/null
        end=$(date +%s.%N)
        best=$(python3 -c "t=$end-$start; b='$best'; print(min(t, float(b)) if b else t)")
    done
    echo "$best"
}
us() { python3 -c "print(f'{($1 - $2) / $3 * 1e6:.2f}')"; }
printf '%-14s %8s %9s %9s %11s %11s %6s\n' case calls "kob s" "pyqt s" "kob us/call" "pyqt us/call" ratio
for run in "view_lines 10000" "view_lines 100000" "bitmap_lines 10000" "bitmap_lines 100000" \
    "view_bitmaps 10000" "view_bitmaps 100000"; do
    set -- $run
    case_=$1 n=$2
    k0=$(best_of_five "$kob" "$here/$case_.kob" 0)
    kn=$(best_of_five "$kob" "$here/$case_.kob" "$n")
    kcall=$(us "$kn" "$k0" "$n")
    if [ $have_pyqt = 1 ]; then
        p0=$(best_of_five "$python" "$here/drawing.py" "$case_" 0)
        pn=$(best_of_five "$python" "$here/drawing.py" "$case_" "$n")
        pcall=$(us "$pn" "$p0" "$n")
        ratio=$(python3 -c "print(f'{$kcall / $pcall:.2f}')")
        pn=$(python3 -c "print(f'{$pn:.3f}')")
    else
        pn=- pcall=- ratio=-
    fi
    printf '%-14s %8s %9.3f %9s %11s %11s %6s\n' "$case_" "$n" "$kn" "$pn" "$kcall" "$pcall" "$ratio"
done
