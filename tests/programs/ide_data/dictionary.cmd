"$KOB" "$DIR/dictionary.kob" "$DIR/../../../ide/Language/Dictionaries"
