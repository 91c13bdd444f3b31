# A file panel's mode without a mode word stops the program before any panel
# opens; so does every CALENDAR statement.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Errors\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
print filepanel "open", "Title", "/"
print filepanel "Load", "Title", "/", "name"
calendar 1,1, "C", "DDMMYYYY", "01.01.2000", "W"
print calendar get$ "C"
CASES
