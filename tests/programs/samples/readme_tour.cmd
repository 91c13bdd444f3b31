# The tour in the README runs as it says.
sed -n '/^```$/,/^```$/p' "$DIR/../../../README.md" | sed '1d;$d' >tour.kob
"$KOB" tour.kob
