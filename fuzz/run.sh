#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan and UBSan) into build-fuzz and
# runs each of them for TIME seconds (default 60), one after the other. The
# corpora grow in build-fuzz/corpus/TARGET, seeded from the test programs;
# a finding is written as build-fuzz/findings/TARGET-crash-... and makes the
# script fail. Usage: fuzz/run.sh [TIME [TARGET...]]
set -eu
cd "$(dirname "$0")/.."
root=$(pwd)
time=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz-parse fuzz-run fuzz-format fuzz-trailer fuzz-compress)

scripts/deps.sh --fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKOB_FUZZ=ON -DKOB_WERROR=ON >/dev/null
cmake --build build-fuzz

# Seeds: the test programs, and a few hand-made inputs for the binary targets.
seeds=build-fuzz/seeds
rm -rf "$seeds"
mkdir -p "$seeds/programs" "$seeds/format" "$seeds/trailer"
find tests/programs examples -name '*.kob' | while read -r f; do
    cp "$f" "$seeds/programs/$(echo "$f" | tr '/' '_')"
done
i=0
for format in '###.##' '%10.3f' '%-+#08.2e' '##,###.#' '%g' '%' '#' '.##' '%.0f' '%50.40f' '#####,###.####'; do
    printf 'x1x1x1x1\x05\x02,.%s' "$format" >"$seeds/format/$i"
    i=$((i + 1))
done
text='print "hello"'
printf '\x7fELF....%s\nend\nrem %08d\nrem __QuOrLeX_MaGiC_CoOkIe__\n' "$text" ${#text} >"$seeds/trailer/valid"
printf 'ELF\nend\nrem 00000099\nrem __QuOrLeX_MaGiC_CoOkIe__\n' >"$seeds/trailer/count-too-large"
printf 'ELF\nrem 00000001\nrem __QuOrLeX_MaGiC_CoOkIe__\nx' >"$seeds/trailer/cookie-not-last"

mkdir -p build-fuzz/findings
status=0
summary=()
for t in "${targets[@]}"; do
    # The program targets watch the memory of their children themselves.
    rss=2560
    case $t in
    fuzz-parse | fuzz-run) seed=$seeds/programs rss=0 ;;
    fuzz-compress) seed=$seeds/programs ;;
    fuzz-format) seed=$seeds/format ;;
    fuzz-trailer) seed=$seeds/trailer ;;
    *) echo "unknown target $t"; exit 2 ;;
    esac
    corpus=build-fuzz/corpus/$t
    mkdir -p "$corpus"
    log=build-fuzz/$t.log
    echo "== $t for $time s"
    if (cd build-fuzz/findings &&
        "$root/build-fuzz/fuzz/$t" -max_total_time="$time" -max_len=8192 -timeout=60 \
            -rss_limit_mb=$rss -print_final_stats=1 -artifact_prefix="$t-" \
            "$root/$corpus" "$root/$seed") >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        summary+=("$t: ${runs:-?} executions, no finding")
    else
        status=1
        summary+=("$t: FINDING (see $log and build-fuzz/findings)")
        tail -40 "$log"
    fi
done
printf '%s\n' "${summary[@]}"
exit $status
