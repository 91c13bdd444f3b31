"$KOB" -libr
