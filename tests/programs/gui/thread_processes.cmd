# A child with a command line of its own for THREAD GET and THREAD REMOVE;
# its end shows that it was killed. The shell's own report of the killed job
# stays out of what the test compares; the program's messages do not.
exec 3>&2 2>/dev/null
sleep "3117.$$" &
child=$!
"$KOB" "$DIR/thread_processes.kob" "$child" "sleep 3117.$$" 2>&3
wait "$child"
echo "the child ended with status $?"
