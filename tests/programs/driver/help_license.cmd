"$KOB" --h-li
