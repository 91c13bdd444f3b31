# Open... through the file panel (a name with a blank and a quote); the Edit
# menu's Select All, Cut, Paste, Copy and Undo on the text; Open Project
# Folder; the Help menu's pages and a link of each submenu, handed to the
# desktop; Kob Help showing the Help tab.
. "$DIR/lib.sh"
mkdir -p "$WORK/my 'dir'"
printf 'print "first"\n' >"$WORK/my 'dir'/it's.kob"
cat >run.actions <<ACTIONS
expect-prop StatusBar text "File:"
menu MainView File Open...
panel-accept "$WORK/my 'dir'/it's.kob"
expect-prop StatusBar text "File: $WORK/my 'dir'/it's.kob"
menu MainView Edit "Select All"
menu MainView Edit Cut
expect-prop StatusBar text "File: $WORK/my 'dir'/it's.kob   (not saved)"
menu MainView File Save
menu MainView Edit Paste
menu MainView Edit Paste
menu MainView File Save
menu MainView Edit "Select All"
menu MainView Edit Copy
menu MainView Edit Undo
menu MainView File Save
menu MainView Program "Open Project Folder"
menu MainView Help "Introduction to the IDE..."
menu MainView Help "Quorlex Manual..."
menu MainView Help "Online Tutorials" "BASIC Tutorial"
menu MainView Help "Online Resources" "Qt Documentation"
menu MainView Help "Kob Help..."
expect-prop HelpTree visible 1
menu MainView File Quit
ACTIONS
ide run.actions | grep -e '^saved' -e '^opened' -e '^status'
# The desktop is handed them in the background, in any order.
opened 5 | sed -e "s|$(dirname "$KOB")/share/kob/kob-IDE/|IDE/|" | LC_ALL=C sort
echo "--- the file as last saved"
cat "$WORK/my 'dir'/it's.kob"
