# A bound file whose trailer was damaged refuses to run, reading nothing past
# its own end. The trailer is "\nend\n", the count line and the cookie line:
# 5 + 13 + 29 bytes.
printf 'print "fine"\n' >prog.kob
"$KOB" -bind good prog.kob 2>/dev/null
./good
size=$(wc -c <good)
# The count made larger than the file.
head -c $((size - 42)) good >big
printf 'rem 99999999\nrem __QuOrLeX_MaGiC_CoOkIe__\n' >>big
# The end marker before the count lost.
head -c $((size - 47)) good >noend
printf 'rem 00000050\nrem __QuOrLeX_MaGiC_CoOkIe__\n' >>noend
# Something appended after the cookie.
cp good appended
printf 'junk\n' >>appended
chmod +x big noend appended
for f in big noend appended; do
  ./$f some words
  echo "status $?"
done
