"$KOB" -infolevel
