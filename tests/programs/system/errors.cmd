# Each unrecognised key stops its program with its own message.
run() { printf '%s\n' "$1" > prog.kob; "$KOB" prog.kob; echo "status $?"; }
run 'print peek("versions")'
run 'print peek("#1")'
run 'print "[", peek$("nothing"), "]"'
run 'print "[", peek$("x", "HOME"), "]"'
run 'poke "nothing", 1'
run 'poke "#2", "x"'
run 'poke "infolevel", 3'
run 'poke "stdout", 3'
run 'poke "read_controls", "yes"'
run 'poke "dump", "everything"'
run 'poke "infolevel", "x"'
run 'poke "infolevel", ""'
