QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/long_texts.kob" 2>kob.err
echo "status $?"
# The message names the identifier's first 200 characters only.
sed -e "s|$DIR/||" -e 's/\(01234567890123456789\)\{10\}/<200 characters>/' kob.err
