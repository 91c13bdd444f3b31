# Each way a column box statement stops the program, one case a run: the
# message and the status. The box C has two columns and one row (its first
# cell set); a button named B is no column box. A cell outside the columns
# is refused: it would be lost otherwise.
export QT_QPA_PLATFORM=offscreen
while IFS= read -r case; do
    echo "> $case"
    "$KOB" -execute "window open 0,0 to 199,99, \"W\", \"Errors\":button 0,0 to 9,9, \"B\", \"b\", \"W\":columnbox 10,10 to 190,90, \"C\", 0, \"\", \"W\":columnbox column \"C\", \"One\", 1, 100, 10, 50, \"\":columnbox column \"C\", \"Two\", 2, 100, 10, 50, \"\":columnbox add \"C\", 1, 1, 16, \"a\":$case:print \"went on\":window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'CASES'
columnbox 1,1 to 5,5, "X", 0, "", "nowhere"
columnbox column "B", "x", 1, 10, 10, 10, ""
columnbox add "B", 1, 1, 16, "x"
columnbox remove "B", 1
columnbox clear "B"
columnbox select "B", 1
columnbox color "B", "text", 1, 2, 3
a$ = columnbox get$ "B", 1, 1
a = columnbox count "B"
a = columnbox get "B"
columnbox remove "C", 2
columnbox remove "C", 0
a$ = columnbox get$ "C", 1, 2
a$ = columnbox get$ "C", 3, 1
a$ = columnbox get$ "C", 0, 1
columnbox color "C", "foreground", 1, 2, 3
columnbox add "C", 3, 1, 16, "x"
columnbox add "C", 0, 1, 16, "x"
columnbox add "C", 3, 2, 16, "x"
columnbox column "C", "Three", 3, 100, 10, 50, "":a$ = columnbox get$ "C", 3, 1
columnbox column "C", "Three", 3, 100, 10, 50, "":columnbox add "C", 3, 1, 16, "c":a$ = columnbox get$ "C", 3, 1:print a$
columnbox select "C", 5:columnbox select "C", 1:columnbox remove "C", 1:print columnbox get "C", columnbox count "C"
CASES
