# Each way a tree box statement stops the program, one case a run: the
# message and the status. The tree T holds a (with b below it) and c; a
# button named B is no tree box.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":button 0,0 to 9,9, \"B\", \"b\", \"W\":treebox 10,10 to 90,90, \"T\", 1, \"W\":treebox add \"T\", \"a\":treebox add \"T\", \"a\", \"b\", 0:treebox add \"T\", \"c\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
treebox 1,1 to 5,5, "X", 1, "nowhere"
treebox add "B", "x"
treebox add "B", "a", "x", 1
treebox add "B", "x", 1
treebox clear "B"
treebox remove "B", "a"
treebox remove "B", 1
treebox remove "B", "a", "b"
treebox select "B", 1
treebox expand "B", "a"
treebox collapse "B", "a"
a$ = treebox get$ "B", 1
a = treebox count "B"
a = treebox get "B"
treebox add "T", "A", "x", 1
treebox add "T", "b ", "x", 1
treebox remove "T", "x"
treebox remove "T", "c", "b"
treebox remove "T", "x", "b"
treebox expand "T", "x"
treebox collapse "T", "x"
treebox sort "T"
treebox sort "nothing"
a$ = treebox get$ "T", 4
a$ = treebox get$ "T", 0
a$ = treebox get$ "T", 2:print a$, " ", treebox count "T"
treebox remove "T", "a", "b":a$ = treebox get$ "T", 2:print a$, " ", treebox count "T"
CASES
