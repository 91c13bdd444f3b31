# The program needs no user: it runs headless.
QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/dropbox_program.kob"
