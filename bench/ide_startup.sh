#!/usr/bin/env bash
# Start-up of kob-IDE: from launch to the main window shown and ready (the IDE
# prints "ready" in its trace), with an empty settings directory each time,
# against a bare Kob program that opens one window and says the same.
# Usage: bench/ide_startup.sh [BUILD_DIR [RUNS]]   (no display needed)
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} KOB_IDE_DEBUG=1
printf 'window open 50,50 to 849,649, "W", "bare"\nprint "ready"\nwait 0.2\n' >"$work/bare.kob"

# Milliseconds from launch until the command prints "ready"; the process is
# stopped then.
until_ready() {
    local start end line
    start=$(date +%s%N)
    coproc READY { exec "$@" 2>/dev/null; }
    while IFS= read -r line <&"${READY[0]}"; do
        [ "$line" = ready ] && break
    done
    end=$(date +%s%N)
    kill "$READY_PID" 2>/dev/null || true
    wait "$READY_PID" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

ide=() bare=()
for i in $(seq "$runs"); do
    rm -rf "$work/home"
    mkdir -p "$work/home/config"
    ide+=("$(HOME=$work/home XDG_CONFIG_HOME=$work/home/config until_ready "$build/kob-IDE")")
    bare+=("$(until_ready "$build/kob" "$work/bare.kob")")
done
echo "kob-IDE, empty settings: median $(printf '%s\n' "${ide[@]}" | median) ms  (${ide[*]})"
echo "bare Kob window:         median $(printf '%s\n' "${bare[@]}" | median) ms  (${bare[*]})"
