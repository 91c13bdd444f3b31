# A syntax error inside a library names the library and its line.
printf "rem bad\n\nexit 1 2\n" >bad.kob
"$KOB" "$DIR/syntax_error.kob"
