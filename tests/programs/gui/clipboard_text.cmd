# The clipboard of the offscreen display lives in the program's own process.
export QT_QPA_PLATFORM=offscreen
"$KOB" "$DIR/clipboard_text.kob"
