# Text given with -execute is scanned like a program file.
"$KOB" -execute "10 rem
20 EXIT 7"
