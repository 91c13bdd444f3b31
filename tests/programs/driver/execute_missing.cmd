"$KOB" -ex
