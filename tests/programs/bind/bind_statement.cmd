# BIND writes the running program into a bound file; a bound program that binds
# itself again writes the same file, without the copy of its own program.
cat >prog.kob <<'KOB'
if peek("arguments") = 0 then
  bind "out"
  print "bound into out"
else
  a$ = peek$("argument")
  print "running with ", a$
  if a$ = "first" then
    bind "again"
  endif
endif
KOB
"$KOB" prog.kob
./out first
./again second
cmp out again && echo "identical"
"$KOB" -infolevel debug -bind third prog.kob 2>&1 | grep "^---Debug: binding" | sed "s|$KOB|KOB|"
cmp -s third out && echo "same as BIND"
