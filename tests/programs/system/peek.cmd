KOB_TEST_VALUE="some value" "$KOB" "$DIR/peek.kob"
