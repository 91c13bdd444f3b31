#!/usr/bin/env bash
# Makes the preview picture of an IDE template: runs the template under its
# scripted user actions (tools/ide-data/previews/NAME.actions, which save the
# window with a `shot`) in a scratch directory that is also its home, and
# fits the picture into the frame of WIDTH by HEIGHT pixels the IDE shows it
# in (fit_preview.kob). A console template is run by console_preview.kob,
# which shows its session with the lines of previews/NAME.in in a window.
#   make_preview.sh KOB TEMPLATE PNG WIDTH HEIGHT [PROMPT]
# (with a PROMPT: a console template, which reads its lines after it)
set -eu
kob=$(realpath "$1") template=$(realpath "$2") png=$(realpath -m "$3") width=$4 height=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
name=$(basename "$template")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export HOME=$work QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$here/previews/$name.actions
if [ $# -ge 1 ]; then
    set -- "$kob" "$here/console_preview.kob" "$kob" "$template" "$here/previews/$name.in" "$1"
else
    set -- "$kob" "$template"
fi
if ! "$@" >log 2>&1; then
    cat log
    echo "make_preview.sh: the template $name failed under its actions"
    exit 1
fi
mkdir -p "$(dirname "$png")"
# fit_preview.kob imports pixels.kob, which is found in the current directory.
(cd "$here" && unset KOB_GUI_ACTIONS && "$kob" fit_preview.kob "$work/$name.png" "$png" "$width" "$height" "$work") >log 2>&1 ||
    { cat log; echo "make_preview.sh: the preview of $name could not be fitted"; exit 1; }
