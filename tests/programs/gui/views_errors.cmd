# Each way a view or drawing statement stops the program, one case a run:
# the message and the status.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":view 0,0 to 9,9, \"V\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
view 1,1 to 5,5, "X", "nowhere"
boxview 1,1 to 5,5, "X", "label", 0, "nowhere"
text 1,1, "t", "x", "nowhere"
text 1,1 to 5,5, "t", "x", "nowhere"
text set "nothing", "align-left"
text set "V", "align-right"
text set "V", "centre"
view dropzone "nowhere"
draw text 1,1, "x", "nowhere"
draw dot 1,1, "nowhere"
draw line 1,1 to 2,2, "nowhere"
draw rect 1,1 to 2,2, "nowhere"
draw circle 1,1, 3, "nowhere"
draw ellipse 1,1, 3, 4, "nowhere"
draw curve 1,1, 2,2, 3,3, 4,4, "nowhere"
draw flush "nowhere"
draw set "system-plain", "nowhere"
draw set "HighColor", 1, 2, 3, "nowhere"
draw set "HighColor", "Panel-Text-Color", "nowhere"
draw set "Colour", 1, 2, 3, "V"
draw set "HighColor", "Purple", "V"
draw set "Colour", "Panel-Text-Color", "V"
a = draw get "Text-Width", "x", "nowhere"
a = draw get "Text-Width", "nowhere"
a = view get "nowhere", "width"
print view get "nowhere", "Exists"
a = view get "V", "depth"
option set "V", "caption", "x"
option set "V", "label", "x"
option set "nowhere", "label", "x"
option color "nowhere", "", 1, 2, 3
option set "V", "grow"
option set "nowhere", "auto-resize"
option set "V", "shown", 1
option set "nowhere", "focus", 1
option set "V", "enabled", 1
option set "V", "SpinTo", 1, 2
option set "nowhere", "MoveTo", 1, 2
view remove "W"
view remove "V":view remove "V"
CASES
