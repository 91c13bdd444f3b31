#!/usr/bin/env bash
# Builds and runs every test; with --sanitize, in a build under ASan and UBSan.
set -eu
cd "$(dirname "$0")/.."
scripts/check_layers.sh
if [ "${1:-}" = "--sanitize" ]; then
    scripts/build.sh build-sanitize -DKOB_SANITIZE=ON -DKOB_WERROR=ON
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
    cd build-sanitize
else
    scripts/build.sh build -DKOB_WERROR=ON
    cd build
fi
ctest --output-on-failure -j "$(nproc)" -E '_x11$'
# The tests on a real X server (Xvfb) depend on its timing on a loaded
# machine: each gets a second try, and one that fails twice fails the run.
ctest --output-on-failure -R '_x11$' --repeat until-pass:2
