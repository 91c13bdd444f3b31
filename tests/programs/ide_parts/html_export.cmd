bash "$DIR/join_parts.sh" "$DIR/html_export.kob" && "$KOB" prog.kob
