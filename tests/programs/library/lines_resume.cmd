# Line numbers restart at 1 in each library and resume in the importing text.
mkdir lib
printf "10 rem a line number on the first line of a library\nimport b\n\n\n" >a.kob
printf "\n\n\nimport c\nrem\n" >lib/b.kob
printf "rem c\n\n\n\n" >lib/c.kob
"$KOB" -librarypath lib "$DIR/lines_resume.kob"
