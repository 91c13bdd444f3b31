# Each way a tab view statement stops the program, and the views that go with
# a tab (their registrations too, however deep they lie), one case a run: the
# message and the status.
export QT_QPA_PLATFORM=offscreen
tabs='tabview 0,0 to 99,99, "T", "top", "W":tabview add "T", "a":tabview add "T", "b"'
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 199,199, \"W\", \"Errors\":view 0,0 to 9,9, \"V\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<CASES
tabview 1,1 to 50,50, "X", "left", "W"
tabview 1,1 to 50,50, "X", "top", "nowhere"
tabview add "nothing", "x"
tabview set "V", 1
print tabview get "nothing"
tabview remove "V", 1
$tabs:tabview remove "T", 2:view 1,1 to 2,2, "X", "T2"
$tabs:view 0,0 to 9,9, "Inner", "T2":tabview remove "T", 2:print view get "Inner", "exists":view 1,1 to 2,2, "X", "Inner"
$tabs:splitview 0,0 to 50,50, "S", 1, 1, "T1":tabview remove "T", 1:print tabview get "T":view 1,1 to 2,2, "X", "S2"
$tabs:view remove "T1":print tabview get "T":tabview add "T", "c":print view get "T3", "exists":view 1,1 to 2,2, "X", "T1"
$tabs:view 0,0 to 9,9, "Inner", "T1":window close "W":window open 0,0 to 99,99, "W", "Again":view 1,1 to 2,2, "X", "Inner"
view 0,0 to 150,150, "P", "W":tabview 0,0 to 99,99, "T", "top", "P":tabview add "T", "a":view remove "P":view 1,1 to 2,2, "X", "T1"
CASES
