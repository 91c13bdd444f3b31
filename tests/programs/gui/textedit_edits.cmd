QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/textedit_edits.kob"
