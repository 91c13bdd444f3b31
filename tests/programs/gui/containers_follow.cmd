# No user acts: the display is the offscreen one.
export QT_QPA_PLATFORM=offscreen
"$KOB" "$DIR/containers_follow.kob"
