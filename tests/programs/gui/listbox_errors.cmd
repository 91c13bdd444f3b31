# Each way a list or drop box statement stops the program, one case a run:
# the message and the status. A button named B is no box of either kind.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":button 0,0 to 9,9, \"B\", \"b\", \"W\":listbox 10,10 to 50,50, \"L\", 0, \"W\":listbox add \"L\", \"a\":dropbox 10,60 to 90,80, \"D\", \"d\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
listbox 1,1 to 5,5, "X", 1, "nowhere"
listbox add "B", "x"
listbox add "B", 1, "x"
listbox remove "B", 1
listbox remove "B", "x"
listbox clear "B"
listbox select "B", 1
listbox sort "B"
a$ = listbox get$ "B", 1
a = listbox count "B"
a = listbox get "B"
listbox remove "L", "A"
a$ = listbox get$ "L", 2
a$ = listbox get$ "L", 0
listbox remove "L", 2:listbox select "L", 2:listbox add "L", 3, "x":print listbox count "L", listbox get "L"
dropbox 1,1 to 5,5, "X", "label", "nowhere"
dropbox add "L", "x"
dropbox select "L", 1
dropbox remove "L", 1
dropbox clear "L"
a$ = dropbox get$ "L", 1
a = dropbox count "L"
a = dropbox get "L"
a$ = dropbox get$ "D", 1:print "[", a$, "]"
CASES
