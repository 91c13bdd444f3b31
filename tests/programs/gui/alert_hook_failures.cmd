# How the dialog actions fail: each case is an action file for a program
# that opens the dialog named; what it prints on standard error and the exit
# status.
export QT_QPA_PLATFORM=offscreen
while IFS='|' read -r dialog case; do
    echo "> $dialog: $case"
    printf '%b\n' "$case" >actions
    KOB_GUI_ACTIONS=actions "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Hook\":$dialog" 2>&1 >/dev/null </dev/null
    echo "status $?"
done <<'CASES'
alert "a", "OK", ""|alert 2
alert "a", "OK", ""|alert 0
x = alert "a", "A", "", "C", ""|alert 3
alert "a", "OK", ""|panel-cancel\nalert 1
printer setup "x"|panel-accept /tmp/x
a$ = filepanel "load-file", "t", "/"|panel-accept\npanel-cancel
CASES
