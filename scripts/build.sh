#!/usr/bin/env bash
# Configures and builds into DIR (default build) with any further cmake options.
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
scripts/deps.sh
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir"
