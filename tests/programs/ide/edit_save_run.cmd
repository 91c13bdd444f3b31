# A program typed, saved, run and reopened, under a file name with a blank,
# quotes, ";" and command substitutions that a shell would run if the IDE
# did not quote it: nothing but the program and its settings are written.
. "$DIR/lib.sh"
name='odd name; it'\''s "$(touch pwned)" `touch pwned2`.kob'
path="$WORK/$name"
shown=${path//\"/\\\"}
cat >first.actions <<ACTIONS
expect-prop StatusBar text "File: $shown   (not saved)"
type Text1 "print \"log in \", system\$(\"readlink /proc/\$PPID/fd/1\");"
key Text1 Return
type Text1 "print \"mode \", system\$(\"stat -c %a \\\\\"\$(dirname \\\\\"\$(readlink /proc/\$PPID/fd/1)\\\\\")\\\\\"\");"
key Text1 Return
type Text1 "for i = 1 to 2"
key Text1 Return
type Text1 "print \"line \", i"
key Text1 Return
type Text1 "next i"
key Text1 Return
type Text1 "error \"stop here\""
key Text1 Return
type Text1 "print \"not reached\""
key Text1 ctrl+S
expect-prop StatusBar text "File: $shown"
key Text1 ctrl+R
expect-prop StatusBar text "File: $shown   Program ended"
dclick-row KobOutputList 5
menu MainView File Save
menu MainView File Quit
ACTIONS
ide first.actions "$name"
echo "--- the file"
cat "$name"
echo
echo "--- line attribute: $(getfattr --only-values --absolute-names -n user.kob.linenumber -- "$path" 2>/dev/null)"
# The second start reopens the file at the line of the last save.
cat >second.actions <<ACTIONS
expect-prop StatusBar text "File: $shown"
menu MainView File Quit
ACTIONS
ide second.actions
# Where the file system or the tools refuse the attribute, the line is kept
# in the settings directory.
mkdir tools
printf '#!/bin/sh\nexit 1\n' >tools/setfattr
cp tools/setfattr tools/getfattr
chmod +x tools/*
cat >third.actions <<ACTIONS
expect-prop StatusBar text "File: $shown"
key Text1 ctrl+Home
key Text1 Down
key Text1 ctrl+S
menu MainView File Quit
ACTIONS
PATH="$WORK/tools:$PATH" ide third.actions | grep -v message
sed "s|$WORK|WORK|" "$XDG_CONFIG_HOME/kob-ide/ide-linenumbers"
PATH="$WORK/tools:$PATH" ide second.actions | grep opened
ls -A | grep -v -e '^odd name' -e '^home$' -e '^run$' -e '^tools$' -e 'actions$' -e '^trace$' -e '^errors$' -e '^std'
echo "done"
