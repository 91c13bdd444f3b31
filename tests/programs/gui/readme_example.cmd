# The example of "Testing GUI programs" in README.md works as written: its
# program and action file, run by its command line, print what it shows.
set -u
readme=$DIR/../../../README.md
# The indented block after the first line that matches $1, unindented.
block() {
    awk -v mark="$1" 'state == 0 && $0 ~ mark { state = 1; next }
        state == 1 && /^    / { state = 2 } state == 2 && !/^    / && !/^$/ { exit }
        state == 2 { sub(/^    /, ""); print }' "$readme" | sed '${/^$/d}'
}
block 'Save this as `greet.kob`:$' >greet.kob
block '^and this as `greet.actions`:$' >greet.actions
block '^prints$' >expected
command=$(block '^Then, with no display at all,$')
[ -s greet.kob ] && [ -s greet.actions ] && [ -s expected ] && [ -n "$command" ] ||
    { echo "the example is missing from README.md"; exit 1; }
PATH=$(dirname "$KOB"):$PATH
unset KOB_GUI_ACTIONS
eval "$command" >actual </dev/null
echo "status $?"
diff expected actual && echo "as README.md says"
