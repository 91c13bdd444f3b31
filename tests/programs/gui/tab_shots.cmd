# The screenshots go to screenshots/ in the build directory, beside kob.
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots" && cd "$shots" && "$KOB" "$DIR/tab_shots.kob"
