# The programs of this folder, and the benchmarks' shapes at small sizes, give
# the same output, messages and status with their hot stretches compiled into
# machine code (where the JIT is built) and run as steps (KOB_JIT=0).
compare() { # NAME FILE
    KOB_JIT=0 "$KOB" "$2" >steps.out 2>steps.err </dev/null
    steps=$?
    "$KOB" "$2" >jit.out 2>jit.err </dev/null
    jit=$?
    if [ $steps = $jit ] && cmp -s steps.out jit.out && cmp -s steps.err jit.err; then
        echo "$1: the same"
    else
        echo "$1: differs (status $steps, $jit)"
        diff steps.out jit.out | head -5
        diff steps.err jit.err | head -5
    fi
}
for f in "$DIR"/*.kob; do
    compare "$(basename "$f")" "$f"
done
write() { # NAME PROGRAM
    printf '%s\n' "$2" >"$1.kob"
    compare "$1" "$1.kob"
}
write loop 's = 0
for i = 1 to 20000 : s = s + mod(i, 7) * 2 - 1 : next i
print s'
write switch 'for i = 1 to 5000
  switch mod(i, 5)
  case 0 : s = s + 1 : break
  case 1 : s = s + 3 : break
  case 2 : s = s - 1 : break
  default : s = s + 2
  end switch
next i
print s'
write sort 'n = 300 : dim a(n) : x = 42
for i = 1 to n : x = mod(x * 16807, 2147483647) : a(i) = mod(x, 1000) : next i
for i = 2 to n
  v = a(i) : j = i - 1
  while (j >= 1 and a(j) > v) : a(j + 1) = a(j) : j = j - 1 : wend
  a(j + 1) = v
next i
print a(1), a(150), a(300)'
write sieve 'n = 20000 : dim p(n)
for i = 2 to sqrt(n)
  if p(i) = 0 then
    for j = i * i to n step i : p(j) = 1 : next j
  endif
next i
for i = 2 to n
  if p(i) = 0 c = c + 1
next i
print c'
write matrix 'n = 20 : dim a(n, n), b(n, n), c(n, n)
for i = 1 to n : for j = 1 to n : a(i, j) = mod(i * j, 7) + 1 : b(i, j) = mod(i + j, 5) : next j : next i
for i = 1 to n : for j = 1 to n
  s = 0 : for k = 1 to n : s = s + a(i, k) * b(k, j) : next k : c(i, j) = s
next j : next i
for i = 1 to n : t = t + c(i, i) + c(i, n + 1 - i) : next i
print t'
write gosub 'while (i < 20000) : gosub step_it : wend
print s
end
label step_it
  i = i + 1 : s = s + mod(i, 3)
  return'
write fib 'sub fib(n)
  if n < 2 return n
  return fib(n - 1) + fib(n - 2)
end sub
print fib(16)'
write errors 'dim a(50)
for i = 1 to 100
  a(i) = 100 / (i - 30) + mod(i, 4)
  if mod(i, 10) = 0 print a(i)
next i'
