# Streams at their limits: every stream number open at once, more files than
# the process may open, reading a stream opened for writing and the reverse,
# SEEK past the end, PEEK and POKE of unknown keys.
run() { # name, program text
    printf '%s\n' "$2" >case.kob
    "$KOB" case.kob >out 2>&1
    echo "== $1: status $?"
    cat out
}
run "every stream" 'for i = 1 to 124
  open #i, "f" + str$(i), "w"
  print #i i
next i
print "open: ", i - 1
open #125, "g", "w"'
# Which file fails depends on the descriptors the shell passed on.
# A leak check at the exit would find no descriptor left either.
(ulimit -n 16; export ASAN_OPTIONS=detect_leaks=0; run "too many files" 'for i = 1 to 124
  open #i, "f" + str$(i), "w"
next i') | sed "s/'f[0-9]*'/'fN'/"
run "read a writing stream" 'open #1, "f", "w"
print #1 "line"
input #1 a$'
run "line input of a writing stream" 'open #1, "f", "w"
line input #1 a$'
run "write a reading stream" 'open #1, "f", "w"
print #1 "line"
close #1
open #2, "f", "r"
print #2 "more"'
run "seek past the end" 'open #1, "f", "w"
print #1 "abc";
seek #1, 100000
print tell(#1)
print #1 "x";
close #1
open #1, "f", "r"
seek #1, 5000000
print tell(#1), " ", eof(#1)
input #1 a$
print "[", a$, "]"
print "size ", val(system$("wc -c <f"))'
run "seek relative past the end" 'open #1, "f", "w"
print #1 "abc";
seek #1, 10, "end"
print tell(#1)'
run "poke unknown key" 'poke "nonsense", 3'
run "poke unknown string key" 'poke "nonsense", "on"'
run "poke bad infolevel" 'poke "infolevel", "loud"'
run "peek unknown key" 'print peek("nonsense")'
run "peek unknown string key" 'print peek$("nonsense")'
