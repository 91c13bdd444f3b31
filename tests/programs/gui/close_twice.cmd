QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/close_twice.kob"
