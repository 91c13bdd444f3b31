# New from every template in the New Program window, Save As Template and the
# new template used and removed again, then Options changed, saved, found
# again at the next start and reset with Factory Settings, with the language
# chosen there taking effect at the next start. The IDE directory is
# read-only: what the user adds goes to the settings directory. The project
# folder's name holds a quote, ";" and "$(...)".
. "$DIR/lib.sh"
ide=$WORK/ide
mkdir -p "$ide"
cp -r "$(dirname "$KOB")/share/kob/kob-IDE/." "$ide/"
if [ ! -f "$ide/Templates/TemplateList" ]; then
    mkdir -p "$ide/Templates"
    printf 'print "Hello"\n' >"$ide/Templates/Standard"
    printf 'input "Name? " a$\nprint "Hello ", a$\n' >"$ide/Templates/Console"
    printf '#\nStandard\n\nThe standard program\n\n#\nConsole\n\nA console program\nthat asks and answers\n' >"$ide/Templates/TemplateList"
fi
mkdir -p "$ide/Language/Dictionaries"
printf 'Help = Hilfe\nAbout... = Über...\n' >"$ide/Language/Dictionaries/kob-IDE.de.lang"
printf 'menu MainView File Quit\n' >quit.actions
ide quit.actions >/dev/null
project="$WORK/pro'jects; \$(touch pwned)/"
mkdir -p "$project"
set_setting 2 "$project"
set_setting 4 "$ide/"
chmod -R a-w "$ide"
shown=${project//\"/\\\"}
# Every template once, each saved under the name the window proposes.
templates=$(grep -c '^#$' "$ide/Templates/TemplateList")
{
    for i in $(seq "$templates"); do
        cat <<ACTIONS
menu MainView File New...
wait-title NewProg "kob-IDE New Program"
expect-prop NewProgName text untitled$i.kob
click-row NewProgList $i
click NewProgCreate
expect-prop StatusBar text "File: ${shown}untitled$i.kob   (not saved)"
expect-prop MainView active 1
key Text$i ctrl+S
expect-prop StatusBar text "File: ${shown}untitled$i.kob"
ACTIONS
    done
    n=$((templates + 1))
    cat <<ACTIONS
menu MainView File "Save As Template..."
wait-title SaveTpl "kob-IDE Save As Template"
type SaveTplName "it's; \$(touch pwned)"
type SaveTplDesc1 "My own"
click SaveTplSave
expect-prop MainView active 1
menu MainView File New...
wait-title NewProg "kob-IDE New Program"
click-row NewProgList $n
click NewProgCreate
expect-prop StatusBar text "File: ${shown}untitled$n.kob   (not saved)"
expect-prop MainView active 1
key Text$n ctrl+S
expect-prop StatusBar text "File: ${shown}untitled$n.kob"
menu MainView File New...
wait-title NewProg "kob-IDE New Program"
click-row NewProgList $n
expect-prop NewProgRemove enabled 1
click NewProgRemove
expect-prop alert text "Remove the template \"it's; \$(touch pwned)\" with its text and preview?"
alert 2
click NewProgCancel
expect-prop MainView active 1
menu MainView View Options...
wait-title Options "kob-IDE Options"
expect-prop OptionsOK visible 1
key OptionsTabSpaces Up
expect-prop OptionsTabSpaces text 5
tab OptionsTabs 2
type OptionsNewWord "mysub"
click OptionsWordAdd
expect-prop OptionsNewWord text ""
tab OptionsTabs 4
click OptionsLocalize
tab OptionsTabs 5
type OptionsHtmlTitle "My page"
click OptionsOK
expect-prop MainView active 1
menu MainView File Quit
ACTIONS
} >first.actions
ide first.actions | grep -v -e '^message' -e '^opened' -e '^saved'
for i in $(seq "$templates"); do
    name=$(grep -A1 '^#$' "$ide/Templates/TemplateList" | grep -v -e '^#$' -e '^--$' | sed -n "${i}p")
    cmp -s "$ide/Templates/$name" "${project}untitled$i.kob" || echo "untitled$i.kob is not the template $name"
done
echo "every template gave its text"
cmp "${project}untitled$templates.kob" "${project}untitled$((templates + 1)).kob" && echo "the own template gave the text it was made from"
echo "--- the settings directory"
(cd "$XDG_CONFIG_HOME/kob-ide" && find . -path ./ide-linenumbers -prune -o -print | sort)
echo "--- the user's templates, the own one removed again"
[ -s "$XDG_CONFIG_HOME/kob-ide/Templates/TemplateList" ] || echo "(none)"
echo "last completion word: $(tail -n 1 "$XDG_CONFIG_HOME/kob-ide/autocompletion")"
echo "tab $(setting 34), localize $(setting 7), dictionary $(setting 8 | sed "s|$WORK|WORK|"), title $(setting 46)"
# The next start: in the chosen language, with the options as they were
# left; Factory Settings on the General page bring the tab width back.
cat >second.actions <<ACTIONS
expect-prop StatusBar text "File: ${shown}untitled$((templates + 1)).kob"
menu-prop MainView Hilfe "Über..." exists 1
menu MainView View Options...
wait-title Options "kob-IDE Options"
expect-prop OptionsOK visible 1
expect-prop OptionsTabSpaces text 5
tab OptionsTabs 5
expect-prop OptionsHtmlTitle text "My page"
tab OptionsTabs 1
click OptionsFactory1
expect-prop OptionsTabSpaces text 4
click OptionsOK
expect-prop MainView active 1
menu MainView File Quit
ACTIONS
ide second.actions | grep -v -e '^message' -e '^opened'
echo "tab $(setting 34), title $(setting 46)"
ls "$WORK" | grep -x -e pwned || echo "no command in a name was run"
chmod -R u+w "$ide"
