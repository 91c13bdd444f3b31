# An interrupt stops a loop that never leaves its fused run.
printf 'on interrupt break\nwhile (1)\n  i = i + 1 : s = s + mod(i, 3)\nwend\n' >spin.kob
"$KOB" spin.kob >out 2>&1 &
pid=$!
sleep 0.5
kill -INT $pid
wait $pid
echo "== interrupt: status $?"
cat out
