# The toolbar at the window's smallest width and at a wide one, and as the
# window changes between them: every button and the search field with its
# button inside the window, the search field and its button at the right
# end, the Go to Line spinner's label shown only where there is room.
. "$DIR/lib.sh"
printf 'menu MainView File Quit\n' >quit.actions
ide quit.actions >/dev/null
printf 'print "one"\nprint "two"\n' >prog.kob
shots="$(dirname "$KOB")/screenshots"
mkdir -p "$shots"
pass='menu MainView View "Refresh Colors"
menu MainView View "Refresh Colors"'
size() { file "$1" | sed 's/.*data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/'; }
# The button's right border, 4 pixels from the window's edge, and the
# toolbar's own grey beyond it.
for width in 600 1280; do
    label=""
    [ $width -gt 800 ] && label="Go to Line"
    set_setting 14 $width
    set_setting 15 480
    cat >a.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/prog.kob"
$pass
shot MainView $shots/ide_toolbar_$width.png
expect-prop GotoLine label "$label"
expect-pixel MainView $((width - 5)) 33 154 154 154 30
expect-pixel MainView $((width - 2)) 33 216 216 216 8
select-all SearchField
type SearchField "two"
click SearchButton
expect-prop GotoLine text 2
click Toolclose
expect-prop StatusBar text "File:"
drop FileTabs1 $WORK/prog.kob
expect-prop StatusBar text "File: $WORK/prog.kob"
menu MainView View "Full Screen"
menu-prop MainView View "Full Screen" marked 1
$pass
shot MainView $WORK/full.png
expect-prop GotoLine label "Go to Line"
menu MainView View "Full Screen"
menu-prop MainView View "Full Screen" marked 0
$pass
shot MainView $WORK/back.png
expect-prop GotoLine label "$label"
menu MainView File Quit
ACTIONS
    ide a.actions prog.kob | grep -v -e '^message' -e '^opened'
    echo "$(size "$shots/ide_toolbar_$width.png"), full screen $(size full.png), back $(size back.png)"
done
