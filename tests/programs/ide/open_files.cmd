# The files of the command line, one of them not there yet and one given
# relative to the working directory; a file dropped on the editor going in at
# the caret; the open files reopened in their order at the next start, a
# vanished one left out; and at most MAXFILES files open, with the alert
# beyond that from the command line, New and a drop.
. "$DIR/lib.sh"
mkdir -p "sub dir"
printf 'print "one"\nprint "two"\n' >a.kob
printf 'print "b"\n' >"sub dir/b.kob"
printf 'rem dropped\n' >insert.kob
printf 'print "c"\n' >c.kob
cat >a.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/new.kob   (not saved)"
click-row FileList 1
expect-prop StatusBar text "File: $WORK/sub dir/b.kob"
click-row FileList 2
expect-prop StatusBar text "File: $WORK/a.kob"
key Text2 ctrl+Home
key Text2 Down
drop EditStack2 $WORK/insert.kob
expect-prop StatusBar text "File: $WORK/a.kob   (not saved)"
key Text2 ctrl+S
expect-prop StatusBar text "File: $WORK/a.kob"
click-row FileList 3
expect-prop StatusBar text "File: $WORK/new.kob   (not saved)"
type Text3 "print \"new\""
key Text3 ctrl+S
expect-prop StatusBar text "File: $WORK/new.kob"
menu MainView File Quit
ACTIONS
(cd "sub dir" && ide ../a.actions b.kob "$WORK/a.kob" ../new.kob) | grep -v '^message'
echo "--- a.kob"
cat a.kob
echo "--- new.kob"
cat new.kob
echo
echo "--- open files"
sed "s|$WORK|WORK|" "$XDG_CONFIG_HOME/kob-ide/ide-openfiles"
# The next start: the list's order, not the names', and a file gone since
# is left out without a word.
rm "sub dir/b.kob"
printf '%s\n' "$WORK/new.kob" "$WORK/sub dir/b.kob" "$WORK/a.kob" >"$XDG_CONFIG_HOME/kob-ide/ide-openfiles"
cat >b.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/a.kob"
click-row FileList 1
expect-prop StatusBar text "File: $WORK/new.kob"
menu MainView View "Next File"
expect-prop StatusBar text "File: $WORK/a.kob"
menu MainView View "Next File"
expect-prop StatusBar text "File: $WORK/new.kob"
menu MainView File Quit
ACTIONS
ide b.actions | grep -v '^message'
# At most three files: the fourth of the command line, a New and a drop on
# the file list each meet the alert.
set_setting 41 3
full="No more files can be opened: at most 3 files can be open at a time."
cat >c.actions <<ACTIONS
expect-prop alert text "$full"
alert 1
expect-prop StatusBar text "File: $WORK/insert.kob"
menu MainView File New...
expect-prop alert text "$full"
alert 1
drop FileTabs1 $WORK/c.kob
expect-prop alert text "$full"
alert 1
menu MainView File Close
expect-prop StatusBar text "File: $WORK/a.kob"
drop FileTabs1 $WORK/c.kob
expect-prop StatusBar text "File: $WORK/c.kob"
menu MainView File Quit
ACTIONS
ide c.actions insert.kob c.kob | grep -v '^message'
echo "--- open files"
sed "s|$WORK|WORK|" "$XDG_CONFIG_HOME/kob-ide/ide-openfiles"
