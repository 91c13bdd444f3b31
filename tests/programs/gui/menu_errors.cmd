# Each way a menu statement stops the program, one case a run: the message
# and the status. MENU SET and SUBMENU SET look at their option before the
# view; SUBMENU SET cannot remove.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 199,99, \"W\", \"Errors\":menu \"File\", \"Open\", \"O\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
menu "File", "Quit", "Q", "nowhere"
menu set "File", 1, "nowhere"
menu set "File", "Open", "disable", "nowhere"
menu set "File", "Open", "nothing", "W"
menu set "File", "Open", "nothing", "nowhere"
submenu "File", "Recent", "a", "", "nowhere"
submenu "File", "--", "a", "", "nowhere"
submenu set "File", "Recent", 1, "nowhere"
submenu set "File", "Recent", "a", "mark", "nowhere"
submenu set "File", "Recent", "a", "remove", "W"
submenu set "File", "Recent", "a", "nothing", "nowhere"
a$ = popupmenu 1, 1, "a|b", "nowhere"
menu set "Edit", "Copy", "disable", "W":menu set "File", "Save", "mark", "W":submenu set "File", "Open", "x", "plain", "W"
view 0,0 to 9,9, "V", "W":menu set "File", "Open", "enable", "V":menu set "x", 1, "V":submenu set "a", "b", 0, "V"
submenu "File", "--", "a", "", "W":a = peek("menuheight"):print a > 0
CASES
