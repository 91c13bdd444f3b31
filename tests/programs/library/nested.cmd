# Three libraries, each importing the next: from the current directory, then
# from the library path; the innermost one stops the program on its third line.
mkdir lib
printf "# library a\nimport b\nrem end of a\n" >a.kob
printf "\nimport c\n" >lib/b.kob
printf "rem c\n\nerror \"in c\"\n" >lib/c.kob
"$KOB" -librarypath lib "$DIR/nested.kob"
