QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/textedit_text.kob"
