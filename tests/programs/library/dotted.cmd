# A name with a dot cannot be imported, so neither can a file named that way.
printf "rem\n" >my.util.kob
"$KOB" "$DIR/dotted.kob"
