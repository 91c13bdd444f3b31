# A keyword written where a name would fit gets a second line saying so, with
# the word as written: at the error itself, or just before it when the keyword
# begins a statement of its own (LINE INPUT, VIEW, BELL). Other parse errors,
# and names that merely begin with a keyword, are left as they are.
while IFS= read -r program; do
    echo "== $program"
    printf '%b\nprint "not reached"\n' "$program" >prog.kob
    "$KOB" prog.kob 2>&1
    echo "status $?"
done <<'CASES'
count = 5
print count + 1
Count = 5
for view = 1 to 3 : next view
sub add(a)\nend sub
dim at(3)
sub f()\nlocal text\nend sub
x = 1 + then
line = 5
view = 2
left$ = "text"
bell = 1
pi = 3
print at
next
print "x" : goto
print 1 2
CASES
echo "== names that begin with a keyword"
"$KOB" -execute 'counter = 1 : count$ = "c" : lines = 2 : line$ = "l" : my_view = 3
print counter, count$, lines, line$, my_view'
