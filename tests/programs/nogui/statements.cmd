# A kob built without the GUI library (KOB_GUI=OFF): what needs the GUI stops
# the program, what needs none answers as usual (message$ and MESSAGE SEND
# need no display). One case a run: the output,
# the message and the status.
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "$case:print \"went on\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
window open 0,0 to 99,99, "W", "Nowhere"
view 0,0 to 9,9, "V", "W"
draw line 0,0 to 9,9, "W"
button 0,0 to 9,9, "B", "label", "W"
a$ = message$
a = window get "W", "width"
a$ = textcontrol get$ "T"
print peek("desktopwidth")
print peek("tabheight")
listbox 0,0 to 9,9, "L", 1, "W"
calendar 1,1, "C", "DDMMYYYY", "01.01.2024", "W"
print window count, peek("menuheight"), peek("scrollbarwidth")
tooltip color "background", 1, 2, 3
tabview remove "T", 1
print svg 0,0 to 9,9, "x.svg", "W"
print message send "application/x-vnd.kob-nobody", "hello"
CASES
