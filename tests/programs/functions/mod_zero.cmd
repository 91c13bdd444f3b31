# The notes, without the summary lines whose timing may vary.
cd "$DIR" && "$KOB" -infolevel note mod_zero.kob 2>&1 | grep -v -e "^---Note: " -e "read [0-9]* line"
