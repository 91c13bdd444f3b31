# A first argument that names a file is taken whole, blanks and tabs and all;
# one that begins with "-" is still split into its options.
printf 'print "blank", peek("argument"), peek$("argument")\n' >"my prog.kob"
printf 'print "tab"\n' >"tab	name.kob"
"$KOB" "my prog.kob" "an argument"
"$KOB" "tab	name.kob"
"$KOB" "-check -info e" "my prog.kob"
echo "== an empty first argument names nothing"
"$KOB" "" "my prog.kob"
echo "== a name that does not open is named whole"
"$KOB" "no such prog.kob"
echo "status $?"
