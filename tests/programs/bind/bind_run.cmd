# A program with two libraries is bound into one executable, which then runs
# with every word of its command line as an argument, options included.
mkdir libs
cat >libs/util.kob <<'KOB'
export sub twice(x)
  return 2 * x
end sub
KOB
printf 'export sub shout$(a$)\n  return upper$(a$) + "!"\nend sub\n' >libs/loud.kob
cat >prog.kob <<'KOB'
import util
import loud
print "twice 21 is ", twice(21)
print shout$("bound")
n = peek("arguments")
print n, " argument(s)"
for i = 1 to n
  print "[", peek$("argument"), "]"
next i
KOB
"$KOB" -librarypath libs -bind bound prog.kob 2>&1 | sed "s|$KOB|KOB|"
echo "status $?"
[ -x bound ] && echo "bound is executable"
# The count covers the first library header up to the end of the program text.
payload=$(( $(wc -c <libs/util.kob) + $(wc -c <libs/loud.kob) + $(wc -c <prog.kob) + 13 + 13 + 13 + 24 ))
tail -n 2 bound | head -n 1 | grep -qx "rem $(printf %08d $payload)" && echo "count matches"
tail -n 1 bound
rm -r libs prog.kob
./bound -help "two words" -- -infolevel
echo "status $?"
