# How the menu actions fail: each case is an action file for the same
# program, which has a menu bar and opens a pop-up menu at once; what it
# prints on standard error and the exit status.
export QT_QPA_PLATFORM=offscreen
program='window open 0,0 to 199,99, "W", "Hook":button 10,30 to 89,54, "B", "Press", "W":menu "File", "Open", "", "W":submenu "File", "Recent", "a", "", "W":a$ = popupmenu 10, 10, "Copy|Paste", "W":repeat:m$ = message$:until (instr(m$, "W:_QuitRequested|") > 0)'
while IFS= read -r case; do
    echo "> $case"
    printf '%b\n' "$case" >actions
    KOB_GUI_ACTIONS=actions "$KOB" -execute "$program" 2>&1 >/dev/null </dev/null
    echo "status $?"
done <<'CASES'
popup Cut
popup
menu-prop W File Open enabled
menu-prop W File Open checked 1
menu B File Open
menu-prop B File Open exists 1
popup Copy\nmenu-prop W File Open exists 2
CASES
