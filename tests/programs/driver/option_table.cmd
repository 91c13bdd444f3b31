# How a word selects an option: a leading part of at least the characters
# each option needs, one of two leading dashes dropped; "--", -doc and -docu
# only as written; the first option that matches wins ("-e" is -enter).
run() {
    echo "== $*" | sed "s|$DIR|DIR|g"
    "$KOB" "$@" </dev/null 2>&1 | sed "s|$KOB|KOB|g; s|$DIR|DIR|g"
    echo "status ${PIPESTATUS[0]}"
}
run --check "$DIR/args.kob"
run -ch "$DIR/args.kob"
run -lib "$DIR" "$DIR/args.kob"
run -li "$DIR" "$DIR/args.kob"
run -bin bound "$DIR/args.kob"
run -b bound "$DIR/args.kob"
run -e "$DIR/args.kob"
run --ex 'print "executed"'
run --docu "$DIR/args.kob"
run -docs "$DIR/args.kob"
run ---check "$DIR/args.kob"
