#!/usr/bin/env bash
# Writes prog.kob: the given test programs, the stand-ins for what the IDE's
# main program provides, then the IDE's parts in name order, as the IDE
# joins them behind its main program. The main program's own stubs are left
# out: the stand-ins take their place.
here=$(cd "$(dirname "$0")" && pwd)
{
    cat "$@" "$here/ide_main.inc"
    for part in "$here"/../../../ide/parts/*.kob; do
        [ "$(basename "$part")" = zz_stubs.kob ] || cat "$part"
    done
} >prog.kob
