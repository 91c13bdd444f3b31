# A double-click on an error in a library that is not open opens the library
# and selects the error's line there, not in the program that was run.
. "$DIR/lib.sh"
mkdir -p "my dir"
printf 'export sub boom()\n  print "in the library"\n  x = 1\n  print a(3)\nend sub\n' >"my dir/mylib.kob"
printf 'import mylib\nprint "start"\nboom()\n' >"my dir/main.kob"
cat >run.actions <<'ACTIONS'
expect-prop StatusBar text "File: @WORK@/my dir/main.kob"
key Text1 ctrl+R
expect-prop StatusBar text "File: @WORK@/my dir/main.kob   Program ended"
dclick-row KobOutputList 3
expect-prop StatusBar text "File: @WORK@/my dir/mylib.kob"
menu MainView File Quit
ACTIONS
sed -i "s|@WORK@|$WORK|g" run.actions
ide run.actions "$WORK/my dir/main.kob" | grep -e '^output' -e '^error line' -e '^opened' -e '^status'
