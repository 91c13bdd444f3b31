# Four libraries may be open below the program; the fifth level is refused.
for i in 1 2 3 4; do printf "import l%d\n" $((i + 1)) >l$i.kob; done
printf "rem\n" >l5.kob
"$KOB" "$DIR/too_deep.kob"
