QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/controls.kob"
