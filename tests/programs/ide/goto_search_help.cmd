# The toolbar and the Help tab at the window's smallest width: the Go to Line
# spinner typed into digit by digit, stepped with its keys, and showing the
# caret's line when the keyboard is elsewhere; the search field with its
# button; the reference's "Command" field and a click on a command in the
# tree, its page shown with the headings coloured. Switching Auto Indent off
# and on again lets the IDE's loop run a whole pass, so that what follows
# sees what the spinner or a save did.
. "$DIR/lib.sh"
mkdir -p ide
cp -r "$(dirname "$KOB")/share/kob/kob-IDE/." ide/ 2>/dev/null
mkdir -p ide/data
{
    printf 'Commands\nStrings\nsublevel\nprint:Commands\nlen:Strings\ntoplevel\ninfotext\n'
    printf '&print\nName: print\nSynopsis: print EXPRESSION\nDescription: writes the values.\n'
    printf '&len\nName: len\nSynopsis: n = len(s$)\nDescription: the length of s$.\nRelated: mid$\n&\n'
} >ide/data/Help_En.dat
{
    echo print; grep -b '^&print$' ide/data/Help_En.dat | cut -d: -f1
    echo len; grep -b '^&len$' ide/data/Help_En.dat | cut -d: -f1
} >ide/data/Help_En_Index.dat
printf 'menu MainView File Quit\n' >quit.actions
ide quit.actions >/dev/null
set_setting 4 "$WORK/ide/"
set_setting 14 600
seq 300 | sed 's/^/print /' >long.kob
pass='menu MainView View "Auto Indent"
menu-prop MainView View "Auto Indent" marked 0
menu MainView View "Auto Indent"
menu-prop MainView View "Auto Indent" marked 1'
shots="$(dirname "$KOB")/screenshots"
mkdir -p "$shots"
cat >a.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/long.kob"
expect-prop GotoLine text 1
select-all GotoLine
type GotoLine "2"
$pass
expect-prop GotoLine focused 1
type GotoLine "50"
expect-prop GotoLine text 250
$pass
key Text1 ctrl+S
$pass
key GotoLine Down
expect-prop GotoLine text 249
$pass
key Text1 ctrl+S
$pass
select-all GotoLine
type GotoLine "99999"
$pass
key Text1 ctrl+S
$pass
expect-prop GotoLine text 301
key Text1 ctrl+Home
expect-prop GotoLine text 1
type SearchField "print 12"
click SearchButton
expect-prop GotoLine text 12
click SearchButton
expect-prop GotoLine text 120
key SearchField Return
expect-prop GotoLine text 121
select-all SearchField
type SearchField "nowhere"
click SearchButton
expect-prop StatusBar text "File: $WORK/long.kob   \"nowhere\" not found"
expect-prop GotoLine text 121
tab FileTabs 2
$pass
click-row HelpTree 3
key HelpTree Right
click-row HelpTree 4
expect-prop StatusBar text "File:"
shot MainView $shots/ide_help_len.png
expect-pixel Text21 6 8 0 0 255 80
select-all HelpSearch
type HelpSearch " PRINT "
key HelpSearch Return
$pass
tab FileTabs 1
click-row FileList 1
expect-prop StatusBar text "File: $WORK/long.kob"
expect-prop GotoLine text 121
menu MainView File Quit
ACTIONS
ide a.actions long.kob | grep -v '^message'
cmp -s long.kob <(seq 300 | sed 's/^/print /') && echo "the text is as it was"
