# kob-IDE is built with its program compiled in; every word is the program's.
"$(dirname "$KOB")/kob-IDE" -help
