bash "$DIR/join_parts.sh" "$DIR/reformat.kob" && "$KOB" prog.kob
