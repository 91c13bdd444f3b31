# A SUB exported by one library is reached from another library both as a
# statement and inside an expression; a library's own array of the name wins.
cat >blib.kob <<'KOB'
export sub shout$(a$)
  return upper$(a$) + "!"
end sub
export sub twice(x)
  return 2 * x
end sub
KOB
cat >clib.kob <<'KOB'
export sub greet()
  print shout$("hello")
  print "twice ", twice(21)
  shout$("as a statement")
  dim twice(3)
  twice(2) = 7
  print "own array ", twice(2)
end sub
KOB
cat >main.kob <<'KOB'
import blib
import clib
greet()
KOB
"$KOB" main.kob
echo "status $?"
