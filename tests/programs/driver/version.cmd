"$KOB" -v
