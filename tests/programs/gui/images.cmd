QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/images.kob"
