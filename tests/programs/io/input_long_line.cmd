# Console lines far longer than any buffer are read whole.
printf 'line input a$\nprint len(a$)\ninput b$, c$\nprint len(b$), " ", c$\n' >long.kob
{
    head -c 100000 /dev/zero | tr '\0' a
    echo
    head -c 50000 /dev/zero | tr '\0' x
    echo " y"
} | "$KOB" long.kob
