QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/draw_order.kob"
