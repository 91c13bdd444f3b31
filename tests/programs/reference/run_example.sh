#!/usr/bin/env bash
# Runs the example of one page of the command reference as a program test:
# the lines of its Example section, without their two blanks of indent,
# become NAME.kob beside copies of the page's NAME.out, NAME.err, NAME.status,
# NAME.in and NAME.actions, which run_program.sh then runs and checks.
set -u
kob=$1
page=$2
dir=$(dirname "$page")
name=$(basename "$page" .txt)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

awk '/^[^ ].*:$/ { inside = ($0 == "Example:"); next }
     inside { sub(/^  /, ""); print }' "$page" >"$work/$name.kob"
if ! grep -q '[^[:space:]]' "$work/$name.kob"; then
    echo "--- $page has no example"
    exit 1
fi
for extra in out err status in actions; do
    [ -f "$dir/$name.$extra" ] && cp "$dir/$name.$extra" "$work/"
done
# Every example runs headless, the GUI ones with or without actions.
export QT_QPA_PLATFORM=offscreen
"$(dirname "$0")/../../run_program.sh" "$kob" "$work/$name.kob"
