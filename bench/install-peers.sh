#!/usr/bin/env bash
# Installs the peer interpreters the benchmark suite compares Kob with (Debian).
set -eu
apt-get update
apt-get install -y lua5.4 python3
# Qt 6 for CPython, the peer of the drawing benchmark (bench/gui/drawing.sh).
apt-get install -y python3-pyqt6
