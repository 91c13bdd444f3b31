QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/close_by_view.kob"
