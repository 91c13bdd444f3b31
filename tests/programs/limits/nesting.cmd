# 10,000 nested IFs and parentheses and 3,000 nested FOR loops (each with a
# variable of its own) parse and run; a program nested beyond the parser's
# stack is refused with a message, not a crash.
python3 - <<'PY'
n = 10000
with open("ifs.kob", "w") as f:
    f.write("if 1 then\n" * n + 'print "deep"\n' + "endif\n" * n)
with open("loops.kob", "w") as f:
    for i in range(3000):
        f.write("for i%d = 1 to 1\n" % i)
    f.write('print "looped"\n')
    for i in range(3000 - 1, -1, -1):
        f.write("next i%d\n" % i)
with open("parens.kob", "w") as f:
    f.write("a = " + "(" * n + "1" + ")" * n + "\nprint a\n")
with open("parens_deep.kob", "w") as f:
    f.write("a = " + "(" * 250000 + "1" + ")" * 250000 + "\nprint a\n")
with open("unclosed.kob", "w") as f:
    f.write("print " + "(" * n + "1\n")
PY
for p in ifs loops parens parens_deep unclosed; do
    "$KOB" $p.kob >out 2>&1
    echo "== $p: status $?"
    cat out
done
