"$KOB" -doc
