# Each way a stack view statement stops the program, one case a run: the
# message and the status.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":view 0,0 to 9,9, \"V\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
stackview 0,0 to 9,9, "K", 1000, "nowhere"
stackview 0,0 to 9,9, "K", 999, "nowhere"
stackview set "V", 1
print stackview get "nothing"
stackview 0,0 to 9,9, "K", 2, "W":view remove "K2":stackview set "K", 2:print stackview get "K":view 1,1 to 2,2, "X", "K2"
CASES
