#!/usr/bin/env bash
# File I/O speed: runs fileio.kob in full (700,000 lines written, then read back
# with LINE INPUT and with INPUT), and each phase on its own, in a scratch
# directory, and prints the wall-clock times (the best of three runs each).
set -eu
kob=$(realpath "${1:-$(dirname "$0")/../../build/kob}")
here=$(cd "$(dirname "$0")" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
time_it() { # label, program: the best of three runs
    local best=
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$kob" "$2" >/dev/null
        end=$(date +%s.%N)
        best=$(python3 -c "t=$end-$start; b='$best'; print(min(t, float(b)) if b else t)")
    done
    python3 -c "print(f'{\"$1\":<28} {$best:.3f} s')"
}
cp "$here/fileio.kob" all.kob
# The phases alone: the write, then each way of reading the written file.
sed -n '1,8p' "$here/fileio.kob" >write.kob
{ echo 'lines = 700000'; sed -n '9,15p' "$here/fileio.kob"; } >lineinput.kob
{ echo 'lines = 700000'; sed -n '16,22p' "$here/fileio.kob"; } >input.kob
time_it "write 700,000 lines" write.kob
time_it "LINE INPUT 700,000 lines" lineinput.kob
time_it "INPUT 700,000 lines" input.kob
time_it "all three" all.kob
ls -l bench-io.txt | awk '{print "file size " $5 " bytes"}'
