# LINE INPUT from a file drops control characters and zero bytes (keeping
# tabs) unless POKE "read_controls" keeps them, and mixes with INPUT.
printf 'first line\r\n\tta\x01b\x00c\x7fd\n\nx y z\n  12.5 rest\nlast without newline' >lines.txt
cat >read.kob <<'PROGRAM'
open #1, "lines.txt", "r"
line input #1 a$ : print "[", a$, "]", len(a$)
line input #1 a$ : print "[", a$, "]", len(a$)
line input #1 a$ : print "[", a$, "]", len(a$)
input #1 w$ : print "[", w$, "]"
line input #1 a$ : print "[", a$, "]"
line input #1 n : print n
line input #1 a$ : print "[", a$, "]", eof(1)
line input #1 a$ : print "[", a$, "]", eof(1)
close #1
poke "read_controls", 1
open #1, "lines.txt", "r"
line input #1 a$ : print len(a$)
line input #1 a$ : print len(a$)
close #1
PROGRAM
"$KOB" read.kob
