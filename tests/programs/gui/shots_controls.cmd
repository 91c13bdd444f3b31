# The screenshot goes to screenshots/ in the build directory, beside kob.
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots" && cd "$shots" && "$KOB" "$DIR/shots_controls.kob"
