# Immediate lines, Run in Terminal, and Break, which stops the program the
# IDE started and no other process running the same program.
. "$DIR/lib.sh"
cat >term.sh <<'TERM'
#!/bin/sh
# A terminal emulator that runs the words after -e and notes them.
[ "$1" = -e ] && shift
echo "terminal runs $# words: $*" >>"$WORK/terminal.log"
"$@"
TERM
chmod +x term.sh
export TERMINAL="$WORK/term.sh" WORK
printf 'print "still running"\nrepeat\n  wait 0.05\nuntil (0)\n' >loop.kob
printf 'print "hello from the terminal"\nprint peek$("argument")\n' >hello.kob
"$KOB" loop.kob >decoy.out &
decoy=$!
cat >run.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/hello.kob"
tab OutputTabs 2
type ImmediateInput "print 6 * 7"
key ImmediateInput Return
expect-prop ImmediateInput text ""
type ImmediateInput "input \"Name? \" a\$ : print a\$"
key ImmediateInput Return
click-row FileList 1
expect-prop StatusBar text "File: $WORK/loop.kob"
key Text1 ctrl+R
click RunBreak
expect-prop StatusBar text "File: $WORK/loop.kob   Program stopped"
click-row FileList 2
expect-prop StatusBar text "File: $WORK/hello.kob"
menu MainView Program "Set Run Parameters..."
type RunParamsArgs "two words"
click RunParamsOK
expect-prop MainView active 1
menu MainView Program "Run in Terminal"
expect-prop StatusBar text "File: $WORK/hello.kob   Program ended"
menu MainView File Quit
ACTIONS
ide run.actions loop.kob hello.kob | grep -v -e '^message' -e '^run cd'
kill -0 $decoy 2>/dev/null && echo "the other run of loop.kob goes on"
kill $decoy
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ "$(wc -l <terminal.log)" -ge 2 ] && break
    sleep 0.5
done
sed -e "s|$WORK|WORK|g" -e "s|$KOB|KOB|g" -e "s|/kob-ide\.[A-Za-z0-9]*/|/kob-ide.X/|g" terminal.log
echo "arguments kept: $(setting 43)"
