QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/windows.kob"
