QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/unknown_option.kob"
