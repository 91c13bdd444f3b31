# A bound program names the same files and lines as the unbound one, for the
# program and for each library: the program imports one from the library
# directory, which imports one from the current directory, and a third. The
# places are printed, and the bound run must print them exactly as the unbound
# run did; a program bound by a bound program names them too.
mkdir src libs && cd src
cat >../libs/shapes.kob <<'KOB'
rem shapes: found in the library directory
import helpers

export sub area(w, h)
  if (w < 0) then
    dim a(2)
    a(5) = 1
  endif
  return w * h
end sub
KOB
cat >helpers.kob <<'KOB'
# helpers: a library in the current directory
export sub twice(x)

  return 2 * x
end sub

export sub fail_here()
  print "failing in helpers"
  dim b(1, 1)
  b(1, 3) = 0
end sub
KOB
cat >words.kob <<'KOB'
export sub shout$(a$)
  return upper$(a$)
end sub
KOB
cat >prog.kob <<'KOB'
import shapes
import words

// the program itself
print shout$("area "), twice(area(2, 3))
mode$ = peek$("argument")
if (mode$ = "shapes") print area(-1, 1)
if (mode$ = "helpers") fail_here()
if (mode$ = "again") bind "../again"

dim m(1)
m(7) = 0
KOB
"$KOB" -librarypath ../libs -bind ../bound prog.kob 2>/dev/null || echo "bind failed"
for mode in shapes helpers main; do
    "$KOB" -librarypath ../libs prog.kob $mode >/dev/null 2>"../unbound.$mode"
done
cd .. && mv src gone
(cd gone && ../bound again >/dev/null 2>&1)
for mode in shapes helpers main; do
    echo "== $mode"
    cat unbound.$mode
    for b in bound again; do
        (cd gone && ../$b $mode >/dev/null 2>../$b.$mode)
        cmp -s unbound.$mode $b.$mode && echo "$b: the same" || diff unbound.$mode $b.$mode
    done
done
