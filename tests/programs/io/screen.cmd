# The terminal-screen statements of a build without terminal support.
run() { # name, program text
    printf '%s\n' "$2" >case.kob
    "$KOB" case.kob >out 2>&1 </dev/null
    echo "== $1: status $?"
    cat out
}
run "clear screen" 'clear screen
print "not reached"'
run "position dropped" 'print at(10, 5) "x";
print "y"
print at(1, 1) 1, 2
print "z"'
run "inkey" 'a$ = inkey$'
run "inkey statement" 'print "first"
inkey$(2)'
run "reverse" 'print reverse "x"'
run "colour" 'print colour("red") "x"'
run "colours and position" 'print colour("red", "blue") at(1, 2) "x"'
run "position and colour" 'print at(1, 2) colour("nocolour") "x"'
run "putscreen" 'putscreen "2,1:whatever follows" to 0, 0
print "nothing drawn"'
run "putscreen without header" 'putscreen "ab" to 0, 0'
run "getscreen" 'print getscreen$(-2, 0 to -1, 0)
print getscreen$(1, 1 to 0, 0)
print len(getscreen$(0, 0 to 79, 24))'
