# Every template of the IDE, in the order of its list, runs as a user uses
# it: under the actions that also make its preview picture (the console
# template with the lines its preview shows). Each run's own home is a fresh
# directory, where the note pad's files land.
root=$DIR/../../..
data=$root/tools/ide-data/previews
for name in $(sed -n '/^#$/{n;p}' "$root/ide/Templates/TemplateList"); do
    echo "== $name"
    mkdir "$name"
    if [ -f "$data/$name.in" ]; then
        (cd "$name" && "$KOB" "$root/ide/Templates/$name" <"$data/$name.in" 2>&1)
    else
        (cd "$name" && HOME=$PWD QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$data/$name.actions \
            "$KOB" "$root/ide/Templates/$name" 2>&1)
    fi
    echo "exit status $?"
    for f in "$name"/*.txt; do
        if [ -f "$f" ]; then echo "-- ${f#*/}:"; cat "$f"; echo; fi
    done
done
