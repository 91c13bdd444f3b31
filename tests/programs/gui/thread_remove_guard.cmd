# A process in the program's own group, started before it, is alive after it.
sleep 30 &
sentinel=$!
"$KOB" "$DIR/thread_remove_guard.kob"
echo "status $?"
kill -0 "$sentinel" && echo "the process in the same group is alive"
kill "$sentinel"
