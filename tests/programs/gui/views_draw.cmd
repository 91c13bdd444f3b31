QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/views_draw.kob"
