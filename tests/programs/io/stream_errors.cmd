# Every failing stream statement stops the program with its own message;
# one small program per case, run in the test's scratch directory.
run() { # name, program text
    printf '%s\n' "$2" >case.kob
    "$KOB" case.kob >out 2>&1
    echo "== $1: status $?"
    cat out
}
run "bad mode" 'open #1, "f", "x"'
run "mode is case-sensitive" 'open #1, "f", "W"'
run "number too large" 'open #125, "f"'
run "number zero" 'open #0, "f", "w"'
run "in use" 'open #1, "f", "w"
open #1, "g", "w"'
run "in use, reading form" 'open "f" for writing as #3
open "f" for reading as #3'
run "missing directory" 'open #1, "nodir/f", "w"'
run "missing file" 'open #1, "missing"'
run "directory for reading" 'open #1, "."'
run "directory for writing" 'open #2, ".", "w"'
run "closed twice" 'open #3, "f", "w"
close #3
close #3
print "goes on"'
run "close zero" 'close #0'
run "close console" 'close #1234
print "nothing to do"'
run "seek mode" 'open #1, "f", "w"
seek #1, 0, "middle"'
run "seek closed" 'seek #4, 0'
run "seek before start" 'open #1, "f", "w"
seek #1, -5'
run "seek invalid" 'seek #130, 0, "begin"'
run "seek console" 'seek #1234, 5, "here"
print "nothing to do"'
run "poke range" 'open #1, "f", "w"
poke #1, 256'
run "poke negative" 'open #1, "f", "w"
poke #1, -1'
run "poke reading stream" 'open #1, "f", "w"
close #1
open #2, "f", "r"
poke #2, "x"'
run "poke invalid" 'poke #125, 1'
run "tell closed" 'print tell(#5)'
run "tell invalid" 'print tell(#0)'
run "peek not reading" 'open #6, "f", "w"
print peek(#6)'
run "peek invalid" 'print peek(#125)'
run "eof invalid" 'print eof(#200)'
