#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) into build-fuzz and
# runs each of them for TIME seconds (default 60), one after the other. The
# corpora grow in build-fuzz/corpus/TARGET, seeded from fuzz/corpus; a finding
# is written as build-fuzz/findings/TARGET-crash-... and makes the script fail,
# and so does a target whose coverage stays below its floor (a target that no
# longer sees what its inputs reach). Usage: fuzz/run.sh [TIME [TARGET...]]
#
# fuzz/run.sh seeds: merges the test programs and the examples into
# fuzz/corpus/programs (only those that add coverage are kept), after tests
# were added or the interpreter changed much.
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOB_FUZZ=ON -DKOB_WERROR=ON >/dev/null
cmake --build build-fuzz

if [ "${1:-}" = seeds ]; then
    programs=$(mktemp -d)
    trap 'rm -rf "$programs"' EXIT
    find tests/programs examples -name '*.kob' | while read -r f; do
        cp "$f" "$programs/$(echo "$f" | tr '/' '_')"
    done
    mkdir -p build-fuzz/findings fuzz/corpus/programs
    (cd build-fuzz/findings && "$root/build-fuzz/fuzz/fuzz-run" -merge=1 -max_len=8192 \
        -rss_limit_mb=0 "$root/fuzz/corpus/programs" "$programs")
    exit 0
fi

time=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz-parse fuzz-run fuzz-jit fuzz-format fuzz-trailer fuzz-compress)

mkdir -p build-fuzz/findings
status=0
summary=()
for t in "${targets[@]}"; do
    # The program targets watch the memory of their children themselves. A
    # floor lies well below what the seeds alone reach, and far above what a
    # target reaches that gets no coverage back (the program targets then
    # see about 40 counters).
    rss=2560
    case $t in
    fuzz-parse) seed=programs rss=0 floor=1000 ;;
    fuzz-run) seed=programs rss=0 floor=2000 ;;
    fuzz-jit) seed=programs rss=0 floor=2000 ;;
    fuzz-compress) seed=programs floor=80 ;;
    fuzz-format) seed=format floor=100 ;;
    fuzz-trailer) seed=trailer floor=15 ;;
    *) echo "unknown target $t"; exit 2 ;;
    esac
    corpus=build-fuzz/corpus/$t
    mkdir -p "$corpus"
    log=build-fuzz/$t.log
    echo "== $t for $time s"
    if (cd build-fuzz/findings &&
        "$root/build-fuzz/fuzz/$t" -max_total_time="$time" -max_len=8192 -timeout=60 \
            -rss_limit_mb=$rss -print_final_stats=1 -artifact_prefix="$t-" \
            "$root/$corpus" "$root/fuzz/corpus/$seed") >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
        corp=$(grep -o 'corp: [0-9]*/[0-9A-Za-z]*' "$log" | tail -1 | cut -d' ' -f2)
        if [ "${cov:-0}" -lt $floor ]; then
            status=1
            summary+=("$t: coverage ${cov:-0} below its floor of $floor (see $log)")
        else
            summary+=("$t: ${runs:-?} executions, coverage $cov, corpus $corp, no finding")
        fi
    else
        status=1
        summary+=("$t: FINDING (see $log and build-fuzz/findings)")
        tail -40 "$log"
    fi
done
printf '%s\n' "${summary[@]}"
exit $status
