QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/get_unknown.kob"
