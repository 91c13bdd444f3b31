#!/usr/bin/env bash
# Fails when an include runs against the layering: each folder may include its
# own headers and those of the folders listed for it, and only the GUI's Qt
# side may include Qt. The GUI door (gui/ki.h and its lists) includes nothing
# of ours, so that every layer above the core may call through it.
set -eu
cd "$(dirname "$0")/.."

# layer -> the layers its files may include
declare -A may=(
    [core]="core"
    [runtime]="core runtime"
    [frontend]="core runtime frontend"
    [builtins]="core runtime frontend builtins door"
    [io]="core runtime builtins io"
    [driver]="core runtime frontend builtins io driver door"
    [bridge]="core runtime builtins driver door bridge"
    [door]="door"
    [gui]="door gui"
    [packer]="packer"
)

layer_of() {
    case "$1" in
        gui/ki.h|gui/ki_*.def|gui/scripting_path.h) echo door ;;
        gui/bridge*) echo bridge ;;
        core/*) echo core ;;
        runtime/*) echo runtime ;;
        frontend/*) echo frontend ;;
        builtins/*) echo builtins ;;
        io/*) echo io ;;
        driver/*) echo driver ;;
        gui/*) echo gui ;;
        tools/packer/*) echo packer ;;
        *) echo other ;;
    esac
}

status=0
while IFS= read -r file; do
    from=$(layer_of "$file")
    [ "$from" = other ] && continue
    while IFS= read -r line; do
        number=${line%%:*}
        target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
        to=$(layer_of "$target")
        [ "$to" = other ] && continue   # generated headers and the like
        case " ${may[$from]} " in
            *" $to "*) ;;
            *) echo "$file:$number: $from may not include $target ($to)"; status=1 ;;
        esac
    done < <(grep -nE '^\s*#\s*include "' "$file" || true)
    if [ "$from" != gui ] && grep -nE '^\s*#\s*include <Q' "$file" >/dev/null; then
        echo "$file: only the GUI's Qt side may include Qt"
        status=1
    fi
done < <(git ls-files -co --exclude-standard -- '*.cpp' '*.h' '*.l' '*.y' '*.def')
[ $status -eq 0 ] && echo "layers: every include runs the right way"
exit $status
