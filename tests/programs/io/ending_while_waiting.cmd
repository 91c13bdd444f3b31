# A program prints five lines to a file and to standard output (redirected to
# a file), then computes, waits, polls message$ or reads the keyboard. A reader
# sees the lines within 200 ms of their printing, long before the program
# ends; then a signal ends it (TERM without ON INTERRUPT, or an interrupt
# under ON INTERRUPT BREAK, a fatal error) and the lines are still there.
# Blocked on a pipe that nobody reads, a program still ends at a signal.
ulimit -c 0
export QT_QPA_PLATFORM=offscreen
mkfifo ready keyboard
exec 3<>keyboard # the keyboard stays open and silent
# Learns from the program when it has printed (through the FIFO "ready", which
# it writes without a buffer), then watches both files for the five lines.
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
run() { # how it waits, the first line of the program, the signal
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
for how in "while (1) : x = x + 1 : wend" "wait 100" "repeat : m$ = message$ : until (0)" "input a$"; do
    run "$how" "rem without on interrupt" TERM
    run "$how" "on interrupt break" INT
done

# Blocked on a pipe that nobody reads, with output waiting in the file's
# buffer, the program still ends at the first signal, a moment later.
mkfifo pipe
exec 4<>pipe # a reader that never reads
printf '%s\n' 'open #1, "file.txt", "w" : open #2, "pipe", "w"' 'print #1 "file line"' \
    'a$ = "x" : for i = 1 to 17 : a$ = a$ + a$ : next i' 'print #2 a$' >case.kob
env --default-signal "$KOB" case.kob <keyboard >out 2>err &
pid=$!
sleep 0.3
kill -INT $pid
for _ in $(seq 30); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.1
done
kill -0 $pid 2>/dev/null && { echo "still running after INT"; kill -KILL $pid; }
wait $pid 2>/dev/null
echo "== blocked on a pipe; INT: status $?"
exec 3>&- 4>&-
