# Each way a TEXTEDIT statement stops the program, one case a run: the
# message and the status.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 199,199, \"W\", \"Errors\":textedit 0,0 to 99,99, \"T\", 0, \"W\":button 0,120 to 50,140, \"B\", \"b\", \"W\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
textedit 1,1 to 50,50, "X", 1, "nowhere"
textedit 1,1 to 50,50, "X", 1, "B"
textedit add "B", "text"
textedit set "nothing", "cut"
textedit set "B", "wordwrap", 1
textedit set "B", "font", "system-plain"
textedit color "B", "color1", "print"
textedit color "B", "color1", 1, 2, 3
textedit clear "B"
a$ = textedit get$ "B"
a$ = textedit get$ "B", 1
a = textedit get "B", "countlines"
a = textedit get "B", "line-height", 0
a = textedit get "B", "find", "x"
textedit set "T", "redo"
textedit set "T", "wrap", 1
textedit set "T", "fonts-please", "system-plain"
textedit set "T", "font", "plain"
textedit set "T", "font", ""
textedit color "T", "color5", "print"
textedit color "T", "color", 1, 2, 3
a = textedit get "T", "lines"
a = textedit get "T", "line-length", 0
a = textedit get "T", "search", "x"
a = textedit get "T", "vertical-scrollbar"
a = textedit get "T", "horizontal-scrollbar"
textedit 100,0 to 199,99, "V", 1, "W":a = textedit get "V", "horizontal-scrollbar"
textedit 100,0 to 199,99, "H", 2, "W":a = textedit get "H", "vertical-scrollbar"
textedit 100,0 to 199,99, "A", 3, "W":print textedit get "A", "vertical-scrollbar":a = textedit get "A", "horizontal-scrollbar":print a
textedit set "T", "font", "system-bold":textedit set "T", "font", "SYSTEM-FIXED":textedit set "T", "font", "a, b, c"
CASES
