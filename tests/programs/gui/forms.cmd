# Runs each GUI form once on its own and shows how it ends: the forms of this
# build act, the ones whose part is not built yet stop with their name. A
# form that opens a dialog has the user's answer after a "|".
export QT_QPA_PLATFORM=offscreen
while IFS='|' read -r form answer; do
    echo "> $form"
    unset KOB_GUI_ACTIONS
    if [ -n "$answer" ]; then
        echo "$answer" >answer.actions
        export KOB_GUI_ACTIONS=answer.actions
    fi
    "$KOB" -execute "window open 0,0 to 99,99, \"W\", \"Forms\":$form:window close \"W\"" 2>&1 </dev/null
    echo "status $?"
done <<'FORMS'
button 1,2 to 3,4, "b", "Label", "W"
button image 1,2, "b", "p", "r", "d", "W"
menu "m", "i", "s", "W"
menu set "m", 1, "W"
menu set "m", "i", "s", "W"
submenu "m", "s", "i", "x", "W"
submenu set "m", "s", 1, "W"
submenu set "m", "s", "i", "x", "W"
checkbox 1,2, "c", "l", 1, "W"
checkbox image 1,2, "c", "a", "b", "c", "d", 1, "W"
checkbox set "c", 1
radiobutton 1,2, "r", "l", 1, "W"
radiobutton set "r", 1
textcontrol 1,2 to 3,4, "t", "l", "x", "W"
textcontrol set "t", "x"
textcontrol set "t", 1
textcontrol clear "t"
listbox 1,2 to 3,4, "l", 1, "W"
listbox clear "l"
listbox add "l", "x"
listbox add "l", 1, "x"
listbox remove "l", "x"
listbox remove "l", 1
listbox select "l", 1
listbox sort "l"
dropbox 1,2 to 3,4, "d", "l", "W"
dropbox add "d", "x"
dropbox clear "d"
dropbox remove "d", 1
dropbox select "d", 1
alert "a", "b", "c"|alert 1
text 1,2, "t", "x", "W"
text 1,2 to 3,4, "t", "x", "W"
text set "t", "align"
localize
localize "file"
draw text 1,2, "x", "W"
draw rect 1,2 to 3,4, "W"
draw flush "W"
draw dot 1,2, "W"
draw line 1,2 to 3,4, "W"
draw circle 1,2, 3, "W"
draw ellipse 1,2, 3, 4, "W"
draw curve 1,2, 3,4, 5,6, 7,8, "W"
draw set "W", "x"
draw set 1, "x"
draw set "W", 1, 2, 3, "x"
draw set "W", 1
draw set "W", "x", "y"
draw bitmap 1,2, "b", "copy", "W"
draw bitmap 1,2 to 3,4, "b", "copy", "W"
textedit 1,2 to 3,4, "e", 1, "W"
textedit add "e", "x"
textedit set "e", "x"
textedit set "e", "x", 1
textedit set "e", "x", "y"
textedit color "e", "x", "y"
textedit color "e", "x", 1, 2, 3
textedit clear "e"
shortcut "W", "x", "y"
view 1,2 to 3,4, "v", "W"
view dropzone "W"
boxview 1,2 to 3,4, "b", "x", 1, "W"
tabview 1,2 to 3,4, "t", "x", "W"
tabview set "t", 1
tabview add "t", "x"
tabview remove "t", 1
slider 1,2 to 3,4, "s", "x", 1, 2, "W"
slider 1,2 to 3,4, "s", "x", 1, 2, "o", "W"
slider label "s", "a", "b"
slider set "s", "x", 1
slider color "s", "x", 1, 2, 3
slider set "s", 1
option set "W", "x", "y"
option color "W", "x", 1, 2, 3
option set "W", "x"
option set "W", "x", 1
option set "W", "x", 1, 2
bitmap 1,2, "b"
bitmap get 1,2 to 3,4, "b", "W"
bitmap get 1, "b", "W"
bitmap get "b", "x", "y"
bitmap remove "b"
screenshot 1,2 to 3,4, "b"
canvas 1,2 to 3,4, "c", "W"
colorcontrol 1,2, "c", "W"
colorcontrol set "c", 1, 2, 3
treebox 1,2 to 3,4, "t", 1, "W"
treebox add "t", "x"
treebox add "t", "x", "y", 1
treebox add "t", "x", 1, 2, 3
treebox add "t", "x", 1
treebox clear "t"
treebox remove "t", "x"
treebox select "t", 1
treebox remove "t", 1
treebox remove "t", "x", "y"
treebox expand "t", "x"
treebox collapse "t", "x"
treebox sort "t"
tooltip "W", "x"
tooltip color "x", 1, 2, 3
columnbox 1,2 to 3,4, "c", 1, "x", "W"
columnbox add "c", 1, 2, 3, "x"
columnbox column "c", "x", 1, 2, 3, 4, "y"
columnbox clear "c"
columnbox remove "c", 1
columnbox select "c", 1
columnbox color "c", "x", 1, 2, 3
calendar 1,2, "c", "x", "y", "W"
calendar set "c", "x"
scrollbar "s", 1, "W"
scrollbar set "s", "x", 1
scrollbar set "s", "x", 1, 2
statusbar 1,2 to 3,4, "s", "a", "b", "W"
statusbar set "s", "a", "b", 1
spincontrol 1,2, "s", "x", 1, 2, 3, "W"
spincontrol set "s", 1
clipboard copy "x"
printer setup "x"|panel-cancel
mouse set "x"
sound stop 1
sound stop (1)
sound wait 1
splitview 1,2 to 3,4, "s", 1, 2, "W"
splitview set "s", "x", 1
splitview set "s", "x", 1, 2
stackview 1,2 to 3,4, "s", 1, "W"
stackview set "s", 1
texturl 1,2, "t", "x", "y", "W"
texturl color "t", "x", 1, 2, 3
a$ = mousemove$
a$ = mousemove$()
a$ = translate$("x")
a$ = textedit get$ "e"
a$ = textedit get$ "e", 1
a$ = textcontrol get$ "t"
a$ = filepanel "a", "b", "c"
a$ = filepanel "a", "b", "c", "d"
a$ = mouse message$ "W"
a$ = mouse message$ ("W")
a$ = keyboard message$ "W"
a$ = clipboard paste$
a$ = columnbox get$ "c", 1, 2
a$ = calendar get$ "c"
a$ = listbox get$ "l", 1
a$ = treebox get$ "t", 1
a$ = popupmenu 1,2, "a", "W"|popup-dismiss
a$ = dropbox get$ "d", 1
a$ = draw get$ "x"
a = draw image 1, 2, "f", "W"
a = draw image 1,2 to 3,4, "f", "W"
a = svg 1,2 to 3,4, "f", "W" : error str$(a)
a = ismousein ("W")
a = ismousein "W"
a = columnbox count "c"
a = view get "W", "x"
a = alert "a", "b", "c", "d", "e"|alert 1
a = listbox count "l"
a = treebox count "t"
a = scrollbar get "s", "x"
a = splitview get "s", "x"
a = stackview get "s"
a = tabview get "t"
a = spincontrol get "s"
a = dropbox count "d"
a = slider get "s"
a = colorcontrol get "c", "x"
a = textedit get "e", "x"
a = textedit get "e", "x", 1
a = textedit get "e", "x", "y"
a = draw get "a", "b", "c"
a = draw get "a", "b"
a = draw get 1,2, "a", "W"
a = thread remove "x", 1
a = thread get "x", "y"
a = printer "a", "b", "c"|panel-cancel
a = sound play "x"
a = iscomputeron
a = listbox get "l"
a = dropbox get "d"
a = treebox get "t"
a = columnbox get "c"
a = treebox get "t", "x", 1 : error str$(a)
a = bitmap save "b", "f", "png"
FORMS
