#!/usr/bin/env bash
# Runs one Kob program test in its own process and compares what it did with
# the files beside it:
#   NAME.kob     the program (run as: kob [ARGS] NAME.kob [PROGARGS])
#   NAME.cmd     instead of running NAME.kob, this shell script; $KOB is the
#                interpreter and $DIR the test's directory
#   NAME.out     expected standard output, exactly (absent: must be empty)
#   NAME.err     expected standard error, exactly (absent: must be empty)
#   NAME.status  expected exit status (absent: 0)
#   NAME.args    options put before the program file, one shell-quoted line
#   NAME.pargs   words put after the program file
#   NAME.in      standard input (absent: /dev/null)
#   NAME.actions the user's actions for a GUI program: it then runs headless
#                (QT_QPA_PLATFORM=offscreen) with KOB_GUI_ACTIONS naming them
# The program runs in a fresh temporary directory, so files it writes vanish.
set -u
kob=$1
test=$2
dir=$(cd "$(dirname "$test")" && pwd)
name=$(basename "$test")
name=${name%.kob}
name=${name%.cmd}
base="$dir/$name"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

args=()
pargs=()
[ -f "$base.args" ] && eval "args=($(cat "$base.args"))"
[ -f "$base.pargs" ] && eval "pargs=($(cat "$base.pargs"))"
input=/dev/null
[ -f "$base.in" ] && input="$base.in"

export KOB="$kob" DIR="$dir"
if [ -f "$base.actions" ]; then
    export QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS="$base.actions"
fi
run() {
    if [ -f "$base.cmd" ]; then
        bash "$base.cmd" <"$input" >"$work/stdout" 2>"$work/stderr"
    else
        "$kob" "${args[@]}" "$base.kob" "${pargs[@]}" <"$input" >"$work/stdout" 2>"$work/stderr"
    fi
}
run
status=$?
# The leak checker's own thread sometimes crashes while it stops the
# program's threads at exit; that says nothing of the program, so it runs
# once more, in a directory as empty as the first time. A leak it finds is
# reported differently and still fails.
if grep -q "LeakSanitizer has encountered a fatal error" "$work/stderr"; then
    echo "(the leak checker crashed at exit; running once more)"
    find "$work" -mindepth 1 -maxdepth 1 ! -name stdout ! -name stderr -exec rm -rf {} +
    run
    status=$?
fi

expected_status=0
[ -f "$base.status" ] && expected_status=$(tr -d '[:space:]' <"$base.status")

fail=0
compare() { # what, actual, expected-file
    local expected=/dev/null
    [ -f "$3" ] && expected=$3
    if ! cmp -s "$2" "$expected"; then
        echo "--- $1 differs (expected, then actual):"
        diff -u --label expected --label actual "$expected" "$2" | head -60
        fail=1
    fi
}
compare "standard output" "$work/stdout" "$base.out"
# Programs run as "kob NAME.kob": messages name the file by its full path, which
# is written as @FILE@ in the expected texts. The times of the closing note
# are whole seconds of the clock, so that a run of a few milliseconds across
# the turn of a second shows 1: they are written as 0.
sed -e "s|$base.kob|@FILE@|g" \
    -e 's/compilation time [0-9]* second(s), execution [0-9]*$/compilation time 0 second(s), execution 0/' \
    "$work/stderr" >"$work/stderr.norm"
compare "standard error" "$work/stderr.norm" "$base.err"
if [ "$status" != "$expected_status" ]; then
    echo "--- exit status $status, expected $expected_status"
    fail=1
fi
exit $fail
