"$KOB" -check -infolevel debug "$DIR/private_places.kob" 2>&1 | grep -o "creating .LABEL.*\|creating .GOTO.*\|creating .MAKESTATIC.*"
