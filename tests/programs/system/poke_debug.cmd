# Switching to debug says so at debug level; peek$ then names the level.
printf 'poke "infolevel", "Debug"\nprint peek$("infolevel")\n' > prog.kob
"$KOB" prog.kob 2>messages.txt
grep "switching infolevel" messages.txt
