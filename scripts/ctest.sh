#!/usr/bin/env bash
# Runs the tests of the build in DIR. The tests on a real X server (Xvfb)
# depend on its timing on a loaded machine: they run apart, each with a
# second try, and one that fails twice fails the run. A test that fails
# while all the others run beside it runs once more alone: when it then
# passes, the run goes on and says so (FLAKY), so that the timing of a
# loaded machine cannot hide every other result; when it fails again, the
# run fails.
set -eu
cd "$1"
if ! ctest --output-on-failure -j "$(nproc)" -E '_x11$'; then
    echo "The failed tests run once more, alone:"
    ctest --output-on-failure --rerun-failed -j 1
    echo "FLAKY: the tests that failed above passed when run alone"
fi
ctest --output-on-failure -R '_x11$' --repeat until-pass:2
