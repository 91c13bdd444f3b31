# Each case of errors.kob runs as a program of its own.
awk '/^#case/ { n++ } { print > ("case" n ".kob") }' "$DIR/errors.kob"
for f in $(ls case*.kob | sort -V); do
    echo "== $f" >&2
    "$KOB" "$f"
    echo "$f: status $?"
done
