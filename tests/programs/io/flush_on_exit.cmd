# What a program wrote to a file is there however the program ends.
run() { # name, program text; then what reached the file
    rm -f out.txt
    printf '%s\n' "$2" >case.kob
    "$KOB" case.kob >out 2>&1 </dev/null
    echo "== $1: status $?"
    cat out
    echo "-- file:"
    cat out.txt
    echo "|"
}
start='open #1, "out.txt", "w"
print #1 "line one"
poke #1, "no newline"'
run "end" "$start
end"
run "last statement" "$start"
run "exit" "$start
exit 3"
run "error statement" "$start
error \"stop here\""
run "run-time error" "$start
print #9 \"x\""
run "fatal error" "$start
on interrupt break
system(\"kill -HUP \$PPID\")
print \"not reached\""
