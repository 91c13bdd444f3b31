# How a file of user actions fails: each case is an action file for the same
# program; what it prints on standard error and the exit status. A fault in
# the file is found before anything runs; a target that never comes fails
# after 5 s (one such case only, to keep the test short).
export QT_QPA_PLATFORM=offscreen
program='window open 0,0 to 199,99, "W", "Hook":button 10,10 to 89,34, "B", "Press", "W":view 0,0 to 29,29, "V", "W":textcontrol 10,50 to 189,69, "T", "Name:", "", "W":repeat:m$ = message$:until (instr(m$, "W:_QuitRequested|") > 0)'
while IFS= read -r case; do
    echo "> $case"
    printf '%b\n' "$case" >actions
    KOB_GUI_ACTIONS=actions "$KOB" -execute "$program" 2>&1 >/dev/null </dev/null
    echo "status $?"
done <<'CASES'
clik B
click B 1
click B one 2
press B 1 2 up
key T hyper+A
key T ctrl+
key T F99
type T "no end
expect-prop B colour 1
# nothing to do\n\n   \nclose W
sleep 10\nclick-row B 1
dclick-row B 1
choose B 1
menu B File Open
menu-prop W File Open colour 1
tab B 2
click B 5 5
click B 500 5
focus-away T
expect-prop B minimized 1
expect-prop V checked 1
expect-prop B label "Pres"
CASES
echo "> no such file"
KOB_GUI_ACTIONS=/nonexistent/actions "$KOB" -execute "$program" 2>&1 >/dev/null </dev/null
echo "status $?"
echo "> the program ends first"
printf 'sleep 20000\n' >actions
KOB_GUI_ACTIONS=actions "$KOB" -execute 'window open 0,0 to 99,99, "W", "Early":window close "W"' 2>&1 </dev/null
echo "status $?"
