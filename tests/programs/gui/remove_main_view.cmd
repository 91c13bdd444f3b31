QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/remove_main_view.kob"
