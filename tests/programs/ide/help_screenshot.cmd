# The command reference in the Help tab, and the main window with a coloured
# program and its output, saved for a person to look at. The IDE directory is
# the build's, with small word lists and a reference of two commands.
. "$DIR/lib.sh"
mkdir -p ide
cp -r "$(dirname "$KOB")/share/kob/kob-IDE/." ide/ 2>/dev/null
mkdir -p ide/data
printf 'print\nfor\nto\nnext\nif\nthen\nelse\nendif\nrem\n' >ide/data/color1
printf 'str$\nlen\nmid$\nupper$\n' >ide/data/color2
printf 'window\nbutton\n' >ide/data/color3
printf 'true\nfalse\n' >ide/data/color4
printf '+\n=\n(\n)\n' >ide/data/color5
printf 'print\nupper$\n' >ide/data/autocompletion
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
set_setting 44 1
cat >prog.kob <<'KOB'
rem Squares and their names, in colour
for i = 1 to 4
  if (i = 2) then
    print "two squared is ", i * i
  else
    print upper$("square of ") + str$(i) + ": " + str$(i * i)
  endif
next i
print "length ", len("kob-IDE")
KOB
shots="$(dirname "$KOB")/screenshots"
mkdir -p "$shots"
cat >help.actions <<ACTIONS
expect-prop StatusBar text "File: $WORK/prog.kob"
tab FileTabs 2
type HelpSearch "LEN"
key HelpSearch Return
type HelpSearch "nothing"
key HelpSearch Return
expect-prop StatusBar text "File:   No help for \"lennothing\""
tab FileTabs 1
click-row FileList 1
expect-prop StatusBar text "File: $WORK/prog.kob"
key Text1 ctrl+R
expect-prop StatusBar text "File: $WORK/prog.kob   Program ended"
shot MainView $shots/ide_main.png
menu MainView File Quit
ACTIONS
ide help.actions prog.kob | grep -v -e '^message' -e '^run cd'
[ -s "$shots/ide_main.png" ] && echo "screenshot saved"
