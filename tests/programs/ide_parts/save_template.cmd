# The IDE directory has a blank in its name and no Templates/img/ yet.
bash "$DIR/join_parts.sh" "$DIR/save_template.kob" "$DIR/preview.inc"
ide="$PWD/kob IDE/"
mkdir -p "$ide/Templates"
printf '#\nStandard\nTemplates/img/standard.png\nStandard program\n\n' >"$ide/Templates/TemplateList"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|; s|@WORK@|$PWD|" "$DIR/save_template.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob "$ide"
echo "-- the list now:"
cat "$ide/Templates/TemplateList"
echo "-- the template:"
cat "$ide/Templates/My Template"
cmp "$ide/Templates/img/My Template.png" "dropped shot.png" && echo "the image was copied"
