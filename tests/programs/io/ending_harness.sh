# Sourced by the ending_while_*.cmd tests. run HOW FIRST SIGNAL writes a
# program that prints five lines to a file and to standard output (redirected
# to a file) and then does HOW (computes, waits, polls, reads); FIRST is its
# first line (ON INTERRUPT or not). A reader learns from the program when it
# has printed (through the FIFO "ready", written without a buffer) and says
# whether it sees the lines within 200 ms; then SIGNAL ends the program and
# both files are shown.
ulimit -c 0
mkfifo ready keyboard
exec 3<>keyboard # the keyboard stays open and silent
cat >reader.py <<'PY'
import os, select, time
fd = os.open("ready", os.O_RDONLY | os.O_NONBLOCK)
if not select.select([fd], [], [], 10)[0]:
    print("  the program did not get to print")
    raise SystemExit
t0 = time.monotonic()
def lines(path):
    try:
        return open(path).read().count("\n")
    except OSError:
        return 0
while time.monotonic() - t0 < 2 and (lines("file.txt") < 5 or lines("out") < 5):
    time.sleep(0.005)
ms = (time.monotonic() - t0) * 1000
print("  lines seen", "within 200 ms" if ms <= 200 else "after %d ms" % ms if ms < 2000 else "never")
PY
run() {
    printf '%s\n' "$2" 'open #2, "ready", "w" : open #1, "file.txt", "w"' \
        'for i = 1 to 5 : print #1 "file line ", i : print "out line ", i : next i' \
        'print #2 "printed" : close #2' "$1" >case.kob
    rm -f file.txt out
    # Started from a script, a program would ignore INT and QUIT.
    env --default-signal "$KOB" case.kob <keyboard >out 2>err &
    local pid=$!
    echo "== $1; $2; $3"
    python3 reader.py
    kill -"$3" $pid
    wait $pid 2>/dev/null
    echo "  status $?"
    cat err file.txt out
    echo
}
