QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/huge_numbers.kob"
