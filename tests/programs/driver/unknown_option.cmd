"$KOB" -nosuch
