# A program prints to a file and to standard output (redirected to a file) all
# the time and is ended by a signal: without ON INTERRUPT each ending signal
# takes its default action, under ON INTERRUPT BREAK a second TERM does and an
# interrupt is a fatal error. Every time both files hold many lines, all of
# them whole: what was printed reached them before the process ended.
ulimit -c 0
cat >check_lines.py <<'PY'
import sys
path, prefix = sys.argv[1:]
data = open(path).read()
lines = data.splitlines()
broken = sum(l != "%s %d of a long run" % (prefix, n) for n, l in enumerate(lines, 1))
print("  %s: %s lines, %d broken, %s" % (path, "many" if len(lines) > 10 else len(lines), broken,
      "ends with a newline" if data.endswith("\n") else "ends inside a line"))
PY
wait_for_size() { # file, bytes: until the file holds that much
    for _ in $(seq 200); do
        [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ] && return 0
        sleep 0.05
    done
    echo "timed out waiting for $1"
}
# The first line of the program, then the signals, sent 0.3 s apart.
run() {
    local first=$1
    shift
    printf '%s\n' "$first" 'open #1, "file.txt", "w"' 'for i = 1 to 100000000 : print #1 "file line ", i, " of a long run" : print "out line ", i, " of a long run" : next i' >case.kob
    rm -f file.txt out
    # Started from a script, a program would ignore INT and QUIT.
    env --default-signal "$KOB" case.kob >out 2>err &
    local pid=$!
    wait_for_size file.txt 300000
    kill -"$1" $pid
    for sig in "${@:2}"; do
        sleep 0.3
        kill -"$sig" $pid
    done
    wait $pid 2>/dev/null # also keeps the shell's note of the signal out
    echo "== $first; $*: status $?"
    cat err
    python3 check_lines.py file.txt "file line"
    python3 check_lines.py out "out line"
}
run "rem without on interrupt" TERM
run "rem without on interrupt" INT
run "rem without on interrupt" HUP
run "rem without on interrupt" QUIT
run "on interrupt break" TERM TERM
run "on interrupt break" INT
