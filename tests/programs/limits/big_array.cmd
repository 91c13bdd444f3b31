# Arrays larger than the memory are refused with the array's name, numeric and
# string arrays alike; a big but possible one works.
run() { # name, program text
    printf '%s\n' "$2" >case.kob
    "$KOB" case.kob >out 2>&1
    echo "== $1: status $?"
    cat out
}
run "numbers" 'dim a(100000, 100000, 100)'
run "strings" 'dim b$(2000000000)'
run "huge bound" 'dim c(1e300)'
run "negative bound" 'dim d(-5)
print "negative is one element"'
run "redim too large" 'dim e(10)
dim e(3000000000)'
run "possible" 'dim f(1000000)
f(1000000) = 3
print f(1000000)'
