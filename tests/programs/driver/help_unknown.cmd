"$KOB" -help-xyz
