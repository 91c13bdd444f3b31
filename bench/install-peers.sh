#!/usr/bin/env bash
# Installs the peer interpreters the benchmark suite compares Kob with (Debian).
set -eu
apt-get update
apt-get install -y lua5.4 bwbasic brandy python3
apt-get install -y --no-install-recommends gambas3-scripter
# Qt 6 for CPython, the peer of the drawing benchmark (bench/gui/drawing.sh).
apt-get install -y python3-pyqt6
