"$KOB" -info xyz
