# An exported subroutine may not take a name the main program already uses.
printf "rem util\nexport sub paint()\nend sub\n" >util.kob
"$KOB" "$DIR/export_duplicate.kob"
