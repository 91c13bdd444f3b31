# The example of "Testing GUI programs" in README.md works as written: its
# program and action file, run by its command line, print what it shows.
set -u
readme=$DIR/../../../README.md
# The fenced block after the first line that matches $1.
block() {
    awk -v mark="$1" 'state == 2 && /^```/ { exit } state == 2 { print; next }
        state == 1 && /^```/ { state = 2; next } state == 0 && $0 ~ mark { state = 1 }' "$readme"
}
block 'Save this as `greet.kob`:$' >greet.kob
block '^and this as `greet.actions`:$' >greet.actions
block '^prints$' >expected
command=$(sed -n 's/^    \(QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=.*\)$/\1/p' "$readme")
[ -s greet.kob ] && [ -s greet.actions ] && [ -s expected ] && [ -n "$command" ] ||
    { echo "the example is missing from README.md"; exit 1; }
PATH=$(dirname "$KOB"):$PATH
unset KOB_GUI_ACTIONS
eval "$command" >actual </dev/null
echo "status $?"
diff expected actual && echo "as README.md says"
