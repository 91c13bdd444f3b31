# The IDE directory and the settings directory have blanks in their names;
# the settings directory has no Templates/ yet. The template goes there, the
# shipped list stays as it was.
bash "$DIR/join_parts.sh" "$DIR/save_template.kob" "$DIR/preview.inc"
ide="$PWD/kob IDE/"
settings="$PWD/my settings/"
mkdir -p "$ide/Templates" "$settings"
printf '#\nStandard\nTemplates/img/standard.png\nStandard program\n\n' >"$ide/Templates/TemplateList"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|; s|@WORK@|$PWD|" "$DIR/save_template.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob "$ide" "$settings"
echo "-- the shipped list:"
cat "$ide/Templates/TemplateList"
echo "-- the user's list:"
cat "$settings/Templates/TemplateList"
echo "-- the template:"
cat "$settings/Templates/My Template"
cmp "$settings/Templates/img/My Template.png" "dropped shot.png" && echo "the image was copied"
ls "$ide/Templates"
