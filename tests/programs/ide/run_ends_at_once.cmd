# A program that has ended before the IDE first looks at it has ended: the
# Running Program window closes and the output is shown (an interpreter that
# answers at once makes that likely).
. "$DIR/lib.sh"
printf 'expect-prop MainView label kob-IDE\nmenu MainView File Quit\n' >first.actions
ide first.actions >/dev/null
ln -s /bin/true "$WORK/bin/quick"
set_setting 3 "$WORK/bin/quick"
echo 'print "never run"' >prog.kob
cat >run.actions <<'ACTIONS'
expect-prop StatusBar text "File: @WORK@/prog.kob"
key Text1 ctrl+R
expect-prop StatusBar text "File: @WORK@/prog.kob   Program ended"
key Text1 ctrl+R
expect-prop StatusBar text "File: @WORK@/prog.kob   Program ended"
menu MainView File Quit
ACTIONS
sed -i "s|@WORK@|$WORK|g" run.actions
ide run.actions "$WORK/prog.kob" | grep -e '^output' -e '^run ended' -e '^status'
