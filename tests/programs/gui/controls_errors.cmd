# Each way a control statement stops the program, one case a run: the
# message and the status.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":button 0,0 to 9,9, \"B\", \"b\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
button 1,1 to 5,5, "X", "label", "nowhere"
button image 1,1, "X", "a", "b", "c", "nowhere"
checkbox 1,1, "X", "label", 1, "nowhere"
checkbox image 1,1, "X", "a", "b", "c", "d", 1, "nowhere"
radiobutton 1,1, "X", "label", 1, "nowhere"
textcontrol 1,1 to 5,5, "X", "label", "text", "nowhere"
slider 1,1 to 5,5, "X", "label", 0, 1, "nowhere"
slider 1,1 to 5,5, "X", "label", 0, 1, "vertical", "nowhere"
colorcontrol 1,1, "X", "nowhere"
spincontrol 1,1, "X", "label", 0, 1, 1, "nowhere"
statusbar 1,1 to 5,5, "X", "a", "b", "nowhere"
texturl 1,1, "X", "text", "url", "nowhere"
checkbox set "B", 1
radiobutton set "B", 1
textcontrol set "B", "x"
textcontrol set "B", 1
textcontrol clear "B"
a$ = textcontrol get$ "B"
slider label "B", "a", "b"
slider set "B", "left", 3
slider color "B", "fillcolor", 1, 2, 3
slider set "B", 1
a = slider get "nothing"
colorcontrol set "B", 1, 2, 3
a = colorcontrol get "B", "red"
colorcontrol 1,1, "CC", "W":a = colorcontrol get "CC", "alpha"
spincontrol set "B", 1
a = spincontrol get "B"
statusbar set "B", "a", "b", 1
texturl color "B", "label", 1, 2, 3
tooltip "nothing", "text"
tooltip "w", "text"
print slider get "B":tooltip color "x", 1, 2, 3
CASES
