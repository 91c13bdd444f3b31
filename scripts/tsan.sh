#!/usr/bin/env bash
# Builds under ThreadSanitizer (build-tsan) and runs the tests of the
# interpreter thread and the main thread: every program test except the ones
# that start the GUI, and the unit tests but not the GUI's own QtTests. Qt is
# not built with ThreadSanitizer, so the GUI's handovers through Qt's queued
# calls (and QtTest's watchdog thread) look like races to it; run those tests
# here (ctest -R gui) only with an instrumented Qt. The same goes for the IDE,
# the GUI examples of the gallery, the guide and the reference.
# ThreadSanitizer also holds a signal back until the program calls into the C
# library, which a loop of pure arithmetic never does, and a write that waits
# for a pipe's reader never gets to: the tests that interrupt such a loop or
# write run only in the other builds.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh build-tsan -DKOB_TSAN=ON -DKOB_WERROR=ON
cd build-tsan
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 atexit_sleep_ms=0"
if ! ctest --output-on-failure -j "$(nproc)" -E '^program\.gui\.|^gui\.|^program\.ide|^program\.examples\.gui_|^reference\.example\.gui-|^program\.guide\.examples$|^program\.system\.desktop$|^Gui|^program\.fast\.interrupt$|^program\.io\.ending_while_(computing|blocked)$'; then
    # As in scripts/ctest.sh: a test that failed beside the others runs once more alone.
    echo "The failed tests run once more, alone:"
    ctest --output-on-failure --rerun-failed -j 1
    echo "FLAKY: the tests that failed above passed when run alone"
fi
