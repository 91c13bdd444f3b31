QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/bitmaps.kob"
