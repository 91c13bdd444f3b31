# Options as a script's first line passes them (two in one word), abbreviated
# options, "--" and words after the program file.
echo "== first word holds two options"
"$KOB" "-check -info d" "$DIR/args.kob" 2>&1 | grep -c 'creating'
echo "== infolevel shortened to four letters, level word d"
"$KOB" -info d "$DIR/args.kob" 2>&1 | grep -c '^---Debug'
echo "== an empty level word selects debug"
"$KOB" -infolevel "" "$DIR/args.kob" 2>&1 | grep -c '^---Debug'
echo "== words after the file are the program's; after -- even options"
"$KOB" "$DIR/args.kob" one -- -check "two words"
echo "== an option after the file is still an option"
"$KOB" "$DIR/args.kob" one -check
echo "== -execute names the command line in messages"
"$KOB" -execute 'print "hi"
error "oops"'; echo "status $?"
echo "== -check does not run the program"
"$KOB" -check -execute 'print "not run"'; echo "status $?"
echo "== an error stops the parse and the program is not run"
"$KOB" -execute 'print "x" : goto'; echo "status $?"
echo "== interactive: the program ends at an empty line"
printf 'print "typed"\n\nprint "never"\n' | "$KOB" | tail -1
