# The View menu: Next File and Previous File round the open files by their
# shortcuts; Auto Indent and Auto Completion off and on again, in every
# editor; Refresh Colors; the line numbers following the editor as it
# scrolls; the file list's icon turning to unsaved at the first change; Full
# Screen and Maximize Editor with their marks, and the window's geometry and
# dividers kept at Quit only while neither is on.
. "$DIR/lib.sh"
mkdir -p ide
cp -r "$(dirname "$KOB")/share/kob/kob-IDE/." ide/ 2>/dev/null
mkdir -p ide/data
printf 'upper$\nprinter\n' >ide/data/autocompletion
printf 'menu MainView File Quit\n' >quit.actions
ide quit.actions >/dev/null
set_setting 4 "$WORK/ide/"
set_setting 44 1
geometry() { echo "window $(setting 12),$(setting 13) $(setting 14)x$(setting 15), dividers $(setting 18) $(setting 19) $(setting 20), full screen $(setting 16), maximised $(setting 17)"; }
for f in one two; do : >$f.kob; done
seq 200 | sed 's/^/print /' >long.kob
shots="$(dirname "$KOB")/screenshots"
mkdir -p "$shots"
# Each editor typed into with both helpers on, then off, then on again.
typing() {
    cat <<ACTIONS
type Text$1 "  upp"
key Text$1 End
type Text$1 " $2"
key Text$1 Return
type Text$1 "done"
key Text$1 Return
key Text$1 ctrl+S
ACTIONS
}
pass='menu MainView View "Refresh Colors"
menu MainView View "Refresh Colors"'
cat >a.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/long.kob"
menu-prop MainView View "Next File" shortcut Ctrl+.
menu-prop MainView View "Previous File" shortcut Ctrl+,
key Text3 ctrl+.
expect-prop StatusBar text "File: $WORK/one.kob"
key Text1 ctrl+.
expect-prop StatusBar text "File: $WORK/two.kob"
key Text2 ctrl+,
expect-prop StatusBar text "File: $WORK/one.kob"
key Text1 ctrl+,
expect-prop StatusBar text "File: $WORK/long.kob"
expect-pixel FileList 8 62 79 148 11 40
key Text3 ctrl+End
$pass
shot LineSplit $shots/ide_line_numbers.png
type Text3 "rem "
expect-prop StatusBar text "File: $WORK/long.kob   (not saved)"
expect-pixel FileList 8 62 117 158 217 40
expect-pixel FileList 8 26 79 148 11 40
key Text3 ctrl+Home
$pass
menu MainView View "Next File"
$(typing 1 on)
menu MainView View "Auto Indent"
menu-prop MainView View "Auto Indent" marked 0
menu MainView View "Auto Completion"
menu-prop MainView View "Auto Completion" marked 0
$(typing 1 off)
menu MainView View "Next File"
$(typing 2 off)
menu MainView View "Auto Indent"
menu-prop MainView View "Auto Indent" marked 1
menu MainView View "Auto Completion"
menu-prop MainView View "Auto Completion" marked 1
$(typing 2 on)
menu-prop MainView View "Refresh Colors" enabled 1
menu MainView View "Refresh Colors"
menu MainView File Quit
alert 2
ACTIONS
ide a.actions one.kob two.kob long.kob | grep -v '^message'
for f in one two; do echo "--- $f.kob"; cat $f.kob; echo; done
# The geometry of a window smaller than the desktop; Full Screen leaves it
# in the settings, and the next start is in full screen until it is
# switched off; so with Maximize Editor and the dividers.
set_setting 12 60
set_setting 13 70
set_setting 14 640
set_setting 15 400
set_setting 18 150
set_setting 20 250
geometry
size() { file "$1" | sed 's/.*data, \([0-9]*\) x \([0-9]*\),.*/\1x\2/'; }
cat >b.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/long.kob"
$pass
shot MainView $WORK/normal.png
menu MainView View "Full Screen"
menu-prop MainView View "Full Screen" marked 1
$pass
shot MainView $WORK/full.png
menu MainView File Quit
ACTIONS
ide b.actions | grep -v -e '^message' -e '^opened' -e '^line numbers'
echo "shown $(size normal.png), in full screen $(size full.png)"
geometry
cat >c.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/long.kob"
menu-prop MainView View "Full Screen" marked 1
$pass
shot MainView $WORK/full.png
menu MainView View "Full Screen"
menu-prop MainView View "Full Screen" marked 0
$pass
shot MainView $WORK/normal.png
menu MainView View "Maximize Editor"
menu-prop MainView View "Maximize Editor" marked 1
$pass
shot MainView $shots/ide_maximized.png
menu MainView File Quit
ACTIONS
ide c.actions | grep -v -e '^message' -e '^opened' -e '^line numbers'
echo "shown $(size full.png), then $(size normal.png)"
geometry
cat >d.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/long.kob"
menu-prop MainView View "Maximize Editor" marked 1
menu MainView View "Maximize Editor"
menu-prop MainView View "Maximize Editor" marked 0
press MainSplit 152 100
move MainSplit 180 100
release MainSplit 201 100
$pass
menu MainView File Quit
ACTIONS
ide d.actions | grep -v -e '^message' -e '^opened' -e '^line numbers'
geometry
