# Under ON INTERRUPT BREAK a keyboard read waits on through a TERM signal and
# is ended by an interrupt; what was written to the file is kept.
cat >case.kob <<'PROGRAM'
on interrupt break
open #1, "out.txt", "w"
print #1 "before the wait"
print "ready"
input a
print #1 "got ", a
print "again"
input b
print #1 "not reached"
PROGRAM
wait_for() { # text: until the program has written it
    for _ in $(seq 200); do
        grep -q "$1" out 2>/dev/null && { sleep 0.3; return 0; }
        sleep 0.05
    done
    echo "timed out waiting for $1"
}
mkfifo keyboard
"$KOB" case.kob <keyboard >out 2>&1 &
pid=$!
exec 3>keyboard
wait_for ready
kill -TERM $pid
sleep 0.3
echo 5 >&3
wait_for again
kill -INT $pid
wait $pid
echo "status $?"
exec 3>&-
cat out
echo "-- file:"
cat out.txt
