# Blocked on a pipe that nobody reads, with output waiting in a file's buffer,
# a program still ends at the first signal, a moment later.
mkfifo pipe keyboard
exec 3<>keyboard 4<>pipe # a keyboard that stays silent, a reader that never reads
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
