# A child with a command line of its own for THREAD GET and THREAD REMOVE;
# its end shows that it was killed. The shell's own report of the killed job
# stays out of what the test compares; the program's messages do not.
exec 3>&2 2>/dev/null
sleep "3117.$$" &
child=$!
# The child has its command line once it has started sleep (a loaded
# machine may take a while).
for i in $(seq 100); do
    tr '\0' ' ' <"/proc/$child/cmdline" 2>/dev/null | grep -q "^sleep 3117" && break
    sleep 0.05
done
"$KOB" "$DIR/thread_processes.kob" "$child" "sleep 3117.$$" 2>&3
wait "$child"
echo "the child ended with status $?"
