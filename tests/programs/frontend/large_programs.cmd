# A 100,000-line program and a 5 MB one parse completely.
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "x%d = %d * 2 + len(\"abc\")\n", i % 100, i }' >lines.kob
echo 'print "end"' >>lines.kob
"$KOB" -check lines.kob
awk 'BEGIN { s = sprintf("%400s", ""); gsub(/ /, "y", s);
             for (i = 0; i < 12000; i++) printf "a$ = \"%s\"\n", s }' >big.kob
wc -c <big.kob
"$KOB" -check big.kob
