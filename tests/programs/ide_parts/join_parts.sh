#!/usr/bin/env bash
# Writes prog.kob: the given test programs, the stand-ins for what the IDE's
# main program provides, then the IDE's parts in name order, as the IDE
# joins them behind its main program.
here=$(cd "$(dirname "$0")" && pwd)
{
    cat "$@" "$here/ide_main.inc" "$here"/../../../ide/parts/*.kob
} >prog.kob
