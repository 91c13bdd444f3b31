#!/usr/bin/env bash
# GUI speed: the cost of one GUI round trip (10,000 WINDOW GET calls, less the
# same loop with a core function in their place) and the start-up time of a
# program that opens one window, next to a console program. Offscreen; with
# Xvfb installed, the window's start-up under a real X server too.
# Prints wall-clock times, the best of five runs each.
set -eu
kob=$(realpath "${1:-$(dirname "$0")/../../build/kob}")
case $kob in *[[:space:]]*) echo "run.sh: put kob in a path without blanks" >&2; exit 2 ;; esac
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
cd "$dir"
mkdir -m 700 run
export XDG_RUNTIME_DIR=$dir/run
best_of_five() { # program: prints the best wall-clock time in seconds
    local best=
    for _ in 1 2 3 4 5; do
        local start end
        start=$(date +%s.%N)
        $kob "$1" </dev/null >/dev/null
        end=$(date +%s.%N)
        best=$(python3 -c "t=$end-$start; b='$best'; print(min(t, float(b)) if b else t)")
    done
    echo "$best"
}
show() { printf '%-40s %s\n' "$1" "$2"; }

export QT_QPA_PLATFORM=offscreen
calls=$(best_of_five "$here/roundtrip.kob")
loop=$(best_of_five "$here/loop.kob")
window=$(best_of_five "$here/window.kob")
console=$(best_of_five "$here/console.kob")
show "10,000 WINDOW GET (offscreen)" "$(python3 -c "print(f'{$calls:.3f} s')")"
show "the same loop without GUI calls" "$(python3 -c "print(f'{$loop:.3f} s')")"
show "one GUI round trip" "$(python3 -c "print(f'{($calls - $loop) / 10000 * 1e6:.1f} us')")"
# Both threads on one processor: what is left when no wake-up crosses CPUs.
if command -v taskset >/dev/null; then
    kob_all=$kob
    kob="taskset -c 0 $kob_all"
    one=$(best_of_five "$here/roundtrip.kob")
    kob=$kob_all
    show "one GUI round trip, one CPU" "$(python3 -c "print(f'{($one - $loop) / 10000 * 1e6:.1f} us')")"
fi
show "start-up, one window (offscreen)" "$(python3 -c "print(f'{$window * 1000:.0f} ms')")"
show "start-up, console program" "$(python3 -c "print(f'{$console * 1000:.0f} ms')")"

if command -v Xvfb >/dev/null; then
    unset QT_QPA_PLATFORM
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display </dev/null >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do [ -s display ] && break; sleep 0.1; done
    if [ -s display ]; then
        export DISPLAY=":$(tr -d '[:space:]' <display)"
        x11=$(best_of_five "$here/window.kob")
        show "start-up, one window (Xvfb, no WM)" "$(python3 -c "print(f'{$x11 * 1000:.0f} ms')")"
    fi
fi
