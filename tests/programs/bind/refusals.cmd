# -bind never overwrites the program, the interpreter or a library, whatever
# name reaches them; the files stay as they were.
cp "$KOB" kob
printf 'import lib\nprint "hello"\n' >prog.kob
printf 'rem a library\n' >lib.kob
ln -s prog.kob link.kob
cp prog.kob prog.saved
cp kob kob.saved
for target in prog.kob ./prog.kob "$PWD/prog.kob" link.kob kob ./kob "$PWD/kob" ./lib.kob; do
  ./kob -bind "$target" prog.kob 2>&1 | sed "s|$PWD|PWD|g"
  echo "status ${PIPESTATUS[0]}"
done
cmp -s prog.kob prog.saved && cmp -s kob kob.saved && echo "unchanged"
ls -A | grep -v "^std" | sort
