"$KOB" /nonexistent/prog.kob
