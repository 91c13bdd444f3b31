# -doc_NAME pages the listing every 24 lines and waits at its end.
for i in $(seq 1 30); do echo "doc line $i"; done >long.kob
printf '\n\n' | "$KOB" -doc_long.kob
echo
printf 'print 1\n' >empty.kob
printf '\n' | "$KOB" -docu_empty.kob
