# Random bytes and binary files never crash the front end: each run ends with a
# report (status 0, 1 or 2), never with a signal.
for i in $(seq 1 200); do
    head -c $((RANDOM % 3000 + 1)) /dev/urandom >input.kob
    "$KOB" -check input.kob >/dev/null 2>&1 </dev/null
    status=$?
    if [ $status -gt 2 ]; then
        echo "status $status on:"; od -c input.kob | head -20
    fi
done
"$KOB" -check "$KOB" >/dev/null 2>&1 </dev/null
status=$?
[ $status -gt 2 ] && echo "status $status on the interpreter's own binary"
echo done
