bash "$DIR/join_parts.sh" "$DIR/reformat_undo.kob"
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS="$DIR/reformat_undo.actions" "$KOB" prog.kob
