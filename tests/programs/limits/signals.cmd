# Signals while a program writes a file. Under ON INTERRUPT BREAK an interrupt
# ends the run with its message, and the file holds only complete lines; a
# TERM signal is ignored once (no message) and a second one ends the process.
cat >writer.kob <<'PROGRAM'
on interrupt break
open #1, "lines.txt", "w"
print "writing"
for i = 1 to 100000000 : print #1 "line ", i, " of a long run of lines, ", i * 2, " ", i * 3 : next i
PROGRAM
wait_for_lines() { # until the program has written a good part of the file
    for _ in $(seq 200); do
        [ "$(stat -c %s lines.txt 2>/dev/null || echo 0)" -gt 100000 ] && return 0
        sleep 0.05
    done
    echo "timed out waiting for the file"
}
check_lines() { # every line of lines.txt complete and in order
    python3 - <<'PY'
import re
data = open("lines.txt").read()
print("file ends with a newline:", data == "" or data.endswith("\n"))
lines = data.splitlines()
bad = [l for n, l in enumerate(lines, 1)
       if l != "line %d of a long run of lines, %d %d" % (n, 2 * n, 3 * n)]
print("lines written:", "many" if len(lines) > 10 else len(lines), "broken:", len(bad))
PY
}

"$KOB" writer.kob >out 2>&1 &
pid=$!
wait_for_lines
kill -INT $pid
wait $pid
echo "== interrupt: status $?"
cat out
check_lines

rm -f lines.txt
"$KOB" writer.kob >out 2>&1 &
pid=$!
wait_for_lines
kill -TERM $pid
sleep 0.5
kill -0 $pid 2>/dev/null && echo "running after one TERM"
kill -TERM $pid
wait $pid
echo "== two TERM signals: status $?"
cat out
