# The IDE directory and the project folder have blanks in their names; the
# project folder holds untitled1.kob and untitled2.kob is open elsewhere.
bash "$DIR/join_parts.sh" "$DIR/new_program.kob" "$DIR/preview.inc"
ide="$PWD/kob IDE/"
mkdir -p "$ide/Templates/img" "my programs"
touch "my programs/untitled1.kob"
printf 'rem Standard\nprint "Hello"\n' >"$ide/Templates/Standard"
printf 'window open 100,100 to 300,200, "W", "Window"\n' >"$ide/Templates/Window"
printf 'menu "File", "Quit", "Q", "W"\n' >"$ide/Templates/Menu program"
cat >"$ide/Templates/TemplateList" <<'LIST'
# the templates of the IDE
#
Standard
Templates/img/missing.png
Standard Kob program
Prints a greeting.
#
Window
Templates/img/window.png
A window with a button
and a message loop.
#
Menu program
Templates/img/menu.png
A program with a menu bar
LIST
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|; s|@WORK@|$PWD|" "$DIR/new_program.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob "$ide" "$PWD/my programs/" | sed "s|$PWD|WORK|g"
echo "-- the list now:"
cat "$ide/Templates/TemplateList"
(cd "$ide" && ls Templates Templates/img)
