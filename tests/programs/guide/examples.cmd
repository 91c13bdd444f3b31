# Runs every example of the language guide (docs/guide.md) and compares what
# it prints with the guide. In the guide, an example is a fenced block:
#   ```kob                 a program, run as prog.kob (```kob name=NAME.kob
#                          runs it under that name)
#   ```kob file=NAME.kob   a file the next example uses (a library, say)
#   ```shell               shell commands, run with kob on the PATH
# and after it, in this order and as needed:
#   ```input               its standard input
#   ```actions             the user's actions (the program runs headless)
#   ```output              its standard output, exactly
#   ```errors              its standard error, exactly
# Each example runs in a directory of its own, with the files before it.
guide="$DIR/../../../docs/guide.md"
work=$PWD/guide
mkdir -p "$work/bin" && ln -sf "$KOB" "$work/bin/kob"
gui=yes
[ -e "$(dirname "$KOB")/libkobgui.so" ] || gui=no

examples=0 failed=0
fresh() { # a new directory for the next example
    examples=$((examples + 1))
    dir="$work/example$examples"
    mkdir -p "$dir"
    kind="" name=prog.kob line=0
    rm -f "$work/input" "$work/actions" "$work/output" "$work/errors"
    touch "$work/output" "$work/errors"
}
run() { # the example collected so far
    [ -n "$kind" ] || return
    if [ -e "$work/actions" ] && [ $gui = no ]; then
        return
    fi
    local input=/dev/null
    [ -e "$work/input" ] && input="$work/input"
    (
        cd "$dir" || exit
        if [ -e "$work/actions" ]; then
            export QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS="$work/actions"
        fi
        if [ "$kind" = shell ]; then
            PATH="$work/bin:$PATH" bash "$name"
        else
            "$KOB" "$name"
        fi
    ) <"$input" >"$work/stdout" 2>"$work/stderr"
    for stream in output:stdout errors:stderr; do
        if ! cmp -s "$work/${stream%:*}" "$work/${stream#*:}"; then
            echo "--- the example at line $line of the guide: its ${stream#*:} differs (guide, then run):"
            diff -u --label guide --label run "$work/${stream%:*}" "$work/${stream#*:}" | tail -n +3
            failed=$((failed + 1))
        fi
    done
}

finish() { # runs the example before, if any, and makes room for the next
    [ -n "$kind" ] || return
    run
    fresh
}

fresh
number=0 target=""
while IFS= read -r text; do
    number=$((number + 1))
    if [ -z "$target" ]; then
        case "$text" in
        '```kob file='*)
            finish
            target="$dir/${text#'```kob file='}" ;;
        '```kob'* | '```shell')
            finish
            kind=kob line=$number
            [ "$text" = '```shell' ] && kind=shell name=commands.sh
            case "$text" in '```kob name='*) name=${text#'```kob name='} ;; esac
            target="$dir/$name" ;;
        '```input' | '```actions' | '```output' | '```errors')
            target="$work/${text#'```'}" ;;
        esac
        [ -n "$target" ] && mkdir -p "$(dirname "$target")" && : >"$target"
    elif [ "$text" = '```' ]; then
        target=""
    else
        printf '%s\n' "$text" >>"$target"
    fi
done <"$guide"
finish
examples=$((examples - 1))

if [ $examples -lt 25 ]; then
    echo "only $examples examples found in the guide"
elif [ $failed -eq 0 ]; then
    echo "every example of the guide prints what the guide shows"
fi
