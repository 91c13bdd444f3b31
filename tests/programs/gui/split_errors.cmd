# Each way a split view statement stops the program, one case a run: the
# message and the status.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":view 0,0 to 9,9, \"V\", \"W\":splitview 0,0 to 50,50, \"S\", 1, 1, \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
splitview 0,0 to 9,9, "X", 0, 0, "nowhere"
splitview set "V", "divider", 1
splitview set "nothing", "minimumsizes", 1, 2
print splitview get "V", "divider"
splitview set "S", "position", 1
splitview set "S", "minimumsizes", 1
splitview set "S", "divider", 1, 2
print splitview get "S", "minimumsizes"
view remove "S1":splitview set "S", "divider", 5:print splitview get "S", "divider":view 1,1 to 2,2, "X", "S1"
CASES
