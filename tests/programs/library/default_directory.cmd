# The default library directory (~/.local/share/kob/lib, a path with a dot)
# finds a library by its name with the extension; a file with the bare name
# there is still found first.
export HOME=$PWD/home
unset XDG_DATA_HOME
lib=$HOME/.local/share/kob/lib
mkdir -p "$lib"
printf 'import strutil\nshout("hello")\n' >prog.kob
printf 'export sub shout(s$)\n  print upper$(s$)\nend sub\n' >"$lib/strutil.kob"
"$KOB" prog.kob
printf 'export sub shout(s$)\n  print "bare: ", s$\nend sub\n' >"$lib/strutil"
"$KOB" prog.kob
echo "== neither file: the message names the last place tried"
rm "$lib/strutil" "$lib/strutil.kob"
"$KOB" prog.kob 2>&1 | sed "s|$HOME|HOME|"
echo "status ${PIPESTATUS[0]}"
