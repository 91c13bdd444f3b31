# The first start: no settings yet. The defaults are written, the program
# directory made, the main window shows every menu with its shortcuts, and
# what needs a file is disabled until one is open.
. "$DIR/lib.sh"
cat >start.actions <<'ACTIONS'
expect-prop StatusBar text "File:"
expect-prop MainView label kob-IDE
menu-prop MainView File New... shortcut Ctrl+N
menu-prop MainView File Close enabled 0
menu-prop MainView File Save enabled 0
menu-prop MainView Edit Find enabled 0
menu-prop MainView Program Run enabled 0
menu-prop MainView Program "Set Run Parameters..." shortcut Ctrl+Shift+R
menu-prop MainView Program "Set Run Parameters..." enabled 1
menu-prop MainView Tools "ASCII Table..." shortcut Ctrl+Alt+A
menu-prop MainView View "Full Screen" shortcut Ctrl+Alt+F
menu-prop MainView View "Auto Indent" marked 1
menu-prop MainView View "Next File" shortcut Ctrl+.
menu-prop MainView Help "About..." exists 1
expect-prop Toolrun enabled 0
expect-prop Toolnew enabled 1
menu MainView File Quit
ACTIONS
ide start.actions
head -n 1 "$SETTINGS"
echo "values: $(grep -vc '^#' "$SETTINGS")"
echo "Kob directory: $(setting 1 | sed "s|$WORK|WORK|")"
echo "program directory: $(setting 2 | sed "s|$WORK|WORK|")"
[ "$(setting 3)" = "$(dirname "$KOB")/kob" ] && echo "interpreter: the kob beside kob-IDE"
[ -d "$HOME/kob-1.0/Programs" ] && echo "program directory made"
echo "completion starts at $(setting 11), files at most $(setting 41), tab $(setting 34) spaces"
echo "open files: $(wc -c <"$XDG_CONFIG_HOME/kob-ide/ide-openfiles") bytes"
# No run log directory is left behind.
ls -A "$XDG_RUNTIME_DIR" | grep kob-ide || echo "no run log directory left"
