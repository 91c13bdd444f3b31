# PRINT and INPUT on streams that cannot be used in their direction, and
# PRINT USING with a format that is not valid.
run() { # name, program text
    printf '%s\n' "$2" >case.kob
    "$KOB" case.kob <"$DIR/print_errors.in" >out 2>&1
    echo "== $1: status $?"
    cat out
}
run "bad format" 'print "before"
print 1 using "abc"'
run "bad format with separators" 'print 1 using ("#x#", ".,")'
run "print to a reading stream" 'open #2, "f", "w"
close #2
open #2, "f", "r"
print #2 "x"'
run "print to a closed stream" 'print #7 "x"'
run "print to stream zero" 'print #0 "x"'
run "print to stream 125" 'print #(125) 1'
run "input from a writing stream" 'open #1, "f", "w"
input #1 a$'
run "line input from a closed stream" 'line input #3 a$'
run "input from an invalid stream" 'input #(-1) a'
