#!/usr/bin/env bash
# Builds and runs every test; with --sanitize, in a build under ASan and UBSan.
set -eu
cd "$(dirname "$0")/.."
scripts/check_layers.sh
if [ "${1:-}" = "--sanitize" ]; then
    scripts/build.sh build-sanitize -DKOB_SANITIZE=ON -DKOB_WERROR=ON
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1
    scripts/ctest.sh build-sanitize
else
    scripts/build.sh build -DKOB_WERROR=ON
    scripts/ctest.sh build
fi
