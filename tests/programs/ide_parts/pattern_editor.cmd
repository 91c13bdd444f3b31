bash "$DIR/join_parts.sh" "$DIR/pattern_editor.kob"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|" "$DIR/pattern_editor.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob
