QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/pictures.kob" "$DIR/../../../ide/img" "$DIR/../../../packaging/icons/hicolor"
