# A library file is read once, whichever text imports it again.
printf "import twice\n" >a.kob
printf "rem\n" >twice.kob
"$KOB" "$DIR/twice.kob"
