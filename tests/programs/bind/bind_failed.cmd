# A library that has gone by the time BIND runs makes the bind fail and stop
# the program, and no file is left behind; interactive input is never bound.
printf 'print "library"\n' >util.kob
cat >prog.kob <<'KOB'
import util
x = system("rm util.kob")
bind "out"
print "not reached"
KOB
"$KOB" prog.kob
echo "status $?"
ls -A | grep -v "^std" | sort
printf 'print 1\n\n' | "$KOB" -bind bound 2>&1 >/dev/null | sed "s|$KOB|KOB|"
echo "status ${PIPESTATUS[1]}"
ls -A | grep -v "^std" | sort
