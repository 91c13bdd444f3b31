# Find, Replace and Replace All; the question of Close; the options of the
# main window saved at Quit and found again at the next start; Quit with an
# unsaved file; files dropped on the file list and on the editor.
. "$DIR/lib.sh"
printf 'print "one"\nprint "Two"\nprint "one two"\n' >words.kob
printf 'rem dropped in\n' >insert.kob
printf 'print "other"\n' >other.kob
cat >first.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/words.kob"
type SearchField "two"
key SearchField Return
menu MainView Edit "Find Again"
menu MainView Edit "Find and Replace"
type ReplaceText "2"
click ReplaceButton
expect-prop StatusBar text "File: $WORK/words.kob   (not saved)"
select-all FindText
type FindText "ONE"
click ReplaceAllButton
alert 2
expect-prop StatusBar text "File: $WORK/words.kob   (not saved)   2 replaced"
select-all FindText
type FindText "nowhere"
click FindButton
expect-prop StatusBar text "File: $WORK/words.kob   (not saved)   \"nowhere\" not found"
menu MainView File Close
alert 1
menu-prop MainView File Close enabled 1
menu MainView File Close
alert 3
expect-prop StatusBar text "File:"
drop FileTabs1 $WORK/other.kob
expect-prop StatusBar text "File: $WORK/other.kob"
drop EditStack1 $WORK/insert.kob
expect-prop StatusBar text "File: $WORK/other.kob   (not saved)"
menu MainView View "Auto Indent"
menu-prop MainView View "Auto Indent" marked 0
menu MainView View "Maximize Editor"
menu-prop MainView View "Maximize Editor" marked 1
menu MainView File Quit
alert 1
menu MainView File Quit
alert 2
ACTIONS
ide first.actions words.kob | grep -v '^message'
echo "--- words.kob"
cat words.kob
echo "--- other.kob"
cat other.kob
echo "--- open files"
sed "s|$WORK|WORK|" "$XDG_CONFIG_HOME/kob-ide/ide-openfiles"
echo "auto indent $(setting 9), maximised $(setting 17), search \"$(setting 30)\", case $(setting 29)"
cat >second.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/other.kob"
menu-prop MainView View "Auto Indent" marked 0
menu-prop MainView View "Maximize Editor" marked 1
expect-prop SearchField text "nowhere"
menu MainView View "Maximize Editor"
menu MainView File Quit
ACTIONS
ide second.actions | grep -v '^message'
echo "maximised $(setting 17)"
