# Programs of any length parse: 100,000 lines, a 5 MB comment and a 5 MB string.
{
    yes "rem a line of a long program" | head -n 100000
    printf "rem "; head -c 5000000 /dev/zero | tr "\\0" a; printf "\n"
    printf "exit 3\n"
    printf "error \""; head -c 5000000 /dev/zero | tr "\\0" b; printf "\"\n"
} >big.kob
"$KOB" big.kob
