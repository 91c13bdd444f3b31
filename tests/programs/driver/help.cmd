"$KOB" -help
