"$KOB" "$DIR/template_list.kob" "$DIR/../../../ide/Templates"
