# The name must be a string naming a subroutine of the right kind.
run() { printf '%b\n' "$1" > prog.kob; "$KOB" prog.kob; echo "status $?"; }
run 'sub num(x)\nreturn x\nend sub\nprint execute$("num", 1)'
run 'sub strg$(x)\nreturn ""\nend sub\nprint execute("strg$", 1)'
run 'print execute(3, 1)'
run 'print execute$(3)'
run 'x = execute("", 1)'
