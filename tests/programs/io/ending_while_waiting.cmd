# What a program printed reaches its files while it waits or reads the
# keyboard, and stays there when a signal ends it: TERM without ON INTERRUPT,
# or an interrupt under ON INTERRUPT BREAK (a fatal error). Blocked on a pipe
# that nobody reads, a program still ends at a signal.
. "$DIR/ending_harness.sh"
for how in "wait 100" "input a$"; do
    run "$how" "rem without on interrupt" TERM
    run "$how" "on interrupt break" INT
done

# With output waiting in the file's buffer, the first signal ends it a moment
# later.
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
