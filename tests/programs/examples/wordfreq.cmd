# The word counter on a short text: capitals, punctuation and apostrophes;
# equal counts in alphabetical order; then a file that is not there, and no
# file at all.
cat >text.txt <<'TEXT'
The cat sat on the mat. The mat was flat;
the cat was not. "Cat's out!" said the rat --
and the RAT ran, and ran, and ran.
TEXT
"$KOB" "$DIR/../../../examples/wordfreq.kob" text.txt 6
"$KOB" "$DIR/../../../examples/wordfreq.kob" missing.txt
echo "status $?"
"$KOB" "$DIR/../../../examples/wordfreq.kob"
echo "status $?"
