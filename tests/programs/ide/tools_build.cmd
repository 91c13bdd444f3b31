# A program in a folder and under a name that a shell would run as commands
# if the IDE did not quote them, through the IDE's tools: Reformat and Undo
# Reformat (the reformatted text exported as HTML), the Pattern Editor, Color Selection and the ASCII Table inserting
# into the editor, Run, Brickyard building the program, Backup with the
# backup folder opened, and About.
. "$DIR/lib.sh"
folder="$WORK/my dir; \$(touch pwned)"
name="prog 'one'; \$(touch pwned2).kob"
path="$folder/$name"
shown=${path//\"/\\\"}
mkdir -p "$folder"
printf 'for i = 1 to 3\nif (i = 2) then\nprint "two"\nelse\nprint i\nendif\nnext i\n' >"$path"
cat >tools.actions <<ACTIONS
expect-prop StatusBar text "File: $shown"
menu MainView View "Reformat Sourcecode"
expect-prop StatusBar text "File: $shown   (not saved)"
key Text1 ctrl+S
expect-prop StatusBar text "File: $shown"
menu MainView File "Export As HTML..."
panel-accept
menu MainView View "Undo Reformat"
expect-prop alert text "Undo the reformat? Changes made since then are lost."
alert 2
expect-prop StatusBar text "File: $shown   (not saved)"
expect-prop MainView active 1
key Text1 ctrl+End
type Text1 "p\$ = "
menu MainView Tools "Pattern Editor..."
wait-title Pattern "kob-IDE Pattern Editor"
expect-prop PatternClose visible 1
click PatternGrid 10 10
expect-pixel PatternGrid 12 12 40 40 48
click PatternGrid 186 186
expect-pixel PatternGrid 180 180 40 40 48
click PatternInsert
click PatternClose
expect-prop MainView active 1
key Text1 End
key Text1 Return
type Text1 "print p\$"
key Text1 Return
type Text1 "data"
menu MainView Tools "Color Selection..."
wait-title ColorSel "kob-IDE Color Selection"
expect-prop ColorSelClose visible 1
click ColorSelInsert
click ColorSelClose
expect-prop MainView active 1
key Text1 End
key Text1 Return
type Text1 "read r, g, b : print r + g + b"
key Text1 Return
menu MainView Tools "ASCII Table..."
wait-title Ascii "kob-IDE ASCII Table"
click AsciiClose
expect-prop MainView active 1
key Text1 ctrl+S
expect-prop StatusBar text "File: $shown"
key Text1 ctrl+R
expect-prop StatusBar text "File: $shown   Program ended"
menu MainView Program "Brickyard..."
wait-title Brick "kob-IDE Brickyard"
click BrickCreate
expect-prop alert text "Build was successful"
alert 1
click BrickClose
expect-prop MainView active 1
menu MainView File Backup
menu MainView Program "Open Backup Folder"
menu MainView Help "About..."
wait-title About "About kob-IDE"
click AboutClose
expect-prop MainView active 1
menu MainView File Quit
ACTIONS
ide tools.actions "$path" | grep -v -e '^message' -e '^run cd'
echo "--- the file"
cat "$path"
echo "--- built: $("$HOME/kob-1.0/Brickyard/${name%.kob}" | tr '\n' ' ')"
echo "--- the page"
sed -n -e '/<title>/p' -e '/<pre>/,/<\/pre>/p' "$folder/${name%.kob}.html" | grep -v '^$'
echo "--- the backup"
unzip -Z1 "$WORK/backup/"backup_*.zip
echo "--- opened"
opened 2 | sort
ls "$WORK" | grep -x -e pwned -e pwned2 || echo "no command in a name was run"
