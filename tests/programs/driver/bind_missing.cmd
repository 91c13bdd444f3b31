"$KOB" -bin
