# -bind of a program whose import fails writes nothing, not even a temporary
# file, and reports the failure, not a success.
printf 'import nothere\nprint "never"\n' >prog.kob
"$KOB" -librarypath nolib -bind bound prog.kob 2>&1 | sed "s|$KOB|KOB|"
echo "status ${PIPESTATUS[0]}"
ls -A | grep -v "^std" | sort
