bash "$DIR/join_parts.sh" "$DIR/tools.kob" "$DIR/preview.inc"
mkdir -p "kob IDE/img"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|" "$DIR/tools.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob "$PWD/kob IDE/"
