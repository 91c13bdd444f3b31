# The current directory is searched before the library path; a library path
# whose name has a dot is searched for the bare name.
mkdir lib lib.d
printf "error \"from the current directory\"\n" >both.kob
printf "error \"from the library path\"\n" >lib/both.kob
"$KOB" -librarypath lib "$DIR/search_order.kob"
rm both.kob
"$KOB" -librarypath lib/ "$DIR/search_order.kob"
printf "error \"bare name\"\n" >lib.d/both
"$KOB" -librarypath lib.d "$DIR/search_order.kob"
