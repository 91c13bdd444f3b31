# Errors met in the middle of loops that run fused: each is reported by the
# command's own handler, with its line and message, after the passes before it.
run() { # NAME PROGRAM
    printf '%s\n' "$2" >"$1.kob"
    echo "== $1"
    "$KOB" "$1.kob" 2>&1
    echo "status $?"
}
run divide 'for i = 5 to -5 step -1
  x = 10 / i
  print x;
next i'
run index 'dim a(5)
for i = 1 to 9
  a(i) = i * 2
  print a(i - 1);
next i'
run index_read 'dim b(3, 3)
for i = 0 to 5 : s = s + b(i, 1) : print i; : next i'
run dimensions 'dim c(4)
for i = 1 to 4 : print c(i, 1) : next i'
run mod_zero 'for i = 3 to 0 step -1 : print mod(7, i); : next i : print'
run unset 'for i = 1 to 4
  if i = 3 q = 1
  print q + i;
next i
print'
run redim 'dim a(3)
for i = 1 to 8
  if i = 4 dim a(10)
  a(i) = i : print a(i);
next i
print'

