# How the drop box action fails at once: a separator cannot be chosen, a
# disabled drop box does not open, and a button is no drop box.
export QT_QPA_PLATFORM=offscreen
program='window open 0,0 to 199,99, "W", "Hook":button 10,50 to 89,74, "B", "Press", "W":dropbox 10,10 to 150,30, "D", "Pick", "W":dropbox add "D", "a":dropbox add "D", "--":dropbox 10,30 to 150,50, "Off", "Off", "W":dropbox add "Off", "a":option set "Off", "enabled", 0:repeat:m$ = message$:until (instr(m$, "W:_QuitRequested|") > 0)'
while IFS= read -r case; do
    echo "> $case"
    printf '%b\n' "$case" >actions
    KOB_GUI_ACTIONS=actions "$KOB" -execute "$program" 2>&1 >/dev/null </dev/null
    echo "status $?"
done <<'CASES'
choose D 2
choose Off 1
choose B 1
choose D x
CASES
