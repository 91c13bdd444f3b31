# Errors in compiled text stop the program like any other error.
run() { printf '%b\n' "$1" > prog.kob; "$KOB" prog.kob; echo "status $?"; }
run 'print "a"\ncompile "print 1 +"\nprint "not reached"'
run 'sub twice(x)\nreturn 2*x\nend sub\ncompile "sub twice(y)\\nend sub"\nprint "not reached"'
run 'compile "while (1)\\nprint 2"\nprint "not reached"'
run 'print "a"\ncompile "print \\"compiled\\""\nprint "b"'
