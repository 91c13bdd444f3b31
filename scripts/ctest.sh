#!/usr/bin/env bash
# Runs the tests of the build in DIR. The tests on a real X server (Xvfb)
# depend on its timing on a loaded machine: they run apart, each with a
# second try, and one that fails twice fails the run.
set -eu
cd "$1"
ctest --output-on-failure -j "$(nproc)" -E '_x11$'
ctest --output-on-failure -R '_x11$' --repeat until-pass:2
