# Each way a scroll bar statement stops the program, one case a run: the
# message and the status.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":view 0,0 to 9,9, \"V\", \"W\":view 0,0 to 9,9, \"H\", \"W\":scrollbar \"SH\", 2, \"H\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
scrollbar "S", 0, "V"
scrollbar "S", 1, "nothing"
scrollbar "S", 1, "W"
scrollbar set "V", "vertical position", 1
scrollbar set "nothing", "horizontal range", 1, 2
print scrollbar get "SH", "vertical"
scrollbar set "SH", "vertical position", 1
scrollbar set "SH", "position", 1
scrollbar set "SH", "horizontal", 1
scrollbar set "SH", "horizontal", 1, 2
print scrollbar get "SH", "range"
scrollbar "S", -1, "V":print view get "S", "exists":scrollbar set "S", "vertical steps", 1, 2
view remove "H":print view get "SH", "exists", view get "H", "exists"
CASES
