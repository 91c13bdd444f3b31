# docu$() holds the program's documentation lines from 1 on, not those of its
# libraries; a program without any has one empty element.
cat >lib.kob <<'KOB'
doc the library's own line
export sub count_docu()
  return arraysize(main.docu$(), 1)
end sub
KOB
cat >prog.kob <<'KOB'
doc first
import lib
doc second
n = arraysize(docu$(), 1)
print n
for i = 0 to n
  print "[", docu$(i), "]"
next i
print count_docu()
KOB
"$KOB" prog.kob
printf 'print arraysize(docu$(), 1), "[", docu$(0), "]"\n' >plain.kob
"$KOB" plain.kob
"$KOB" -docu prog.kob
# At info level debug the listing traces every command it passes.
"$KOB" -infolevel debug -docu prog.kob 2>&1 >/dev/null | grep -c "executing 'DOCU'"
"$KOB" -infolevel debug -docu prog.kob 2>&1 >/dev/null | grep -q "skipping 'END'" && echo "skipping END"
