# A program whose library imports another library, and five libraries in all,
# bound and run from elsewhere: every name stays in its own library.
mkdir src && cd src
printf 'import inner\nx = 1\nexport sub outer$()\n  return "outer " + str$(x) + " " + inner.inner$()\nend sub\n' >outer.kob
printf 'x = 2\nexport sub inner$()\n  return "inner " + str$(x)\nend sub\n' >inner.kob
for n in c d e; do
    printf 'x = 3\nexport sub lib%s$()\n  return "%s " + str$(x)\nend sub\n' $n $n >lib$n.kob
done
printf 'import outer\nimport libc\nimport libd\nimport libe\nx = 9\nprint outer$()\nprint libc$(), " ", libd$(), " ", libe$()\nprint x, " ", outer.x, " ", inner.x\nerror "stop"\n' >prog.kob
"$KOB" prog.kob 2>&1
"$KOB" -bind ../bound prog.kob 2>/dev/null || echo "bind failed"
cd .. && rm -rf src
./bound 2>&1 | sed "s|$PWD/bound|BOUND|"
echo "status $?"
