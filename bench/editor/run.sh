#!/usr/bin/env bash
# Builds Kob in Release into build-release/ and times the editor on a large
# program against a plain Qt editor (bench/README.md, section Editor).
# Arguments: number of lines (default 50000), runs (default 5).
set -eu
cd "$(dirname "$0")/../.."
scripts/build.sh build-release -DCMAKE_BUILD_TYPE=Release >/dev/null
QT_QPA_PLATFORM=offscreen build-release/bench/editor/kob_editor_bench "$@" 2>/dev/null
