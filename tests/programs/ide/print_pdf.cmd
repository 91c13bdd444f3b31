# Print... prints the current file with the printer settings of the settings
# directory (here: into a PDF file); Page Setup... keeps what the user confirms.
. "$DIR/lib.sh"
mkdir -p "$XDG_CONFIG_HOME/kob-ide"
printf '# kob printer settings\noutput-file = %s/printed.pdf\npaper = A5\n' "$WORK" \
    >"$XDG_CONFIG_HOME/kob-ide/printer-settings"
for i in $(seq 1 80); do echo "print \"line $i\""; done >"long program.kob"
cat >print.actions <<'ACTIONS'
expect-prop StatusBar text "File: @WORK@/long program.kob"
menu MainView File "Page Setup..."
panel-accept
menu MainView File Print...
menu MainView File Quit
ACTIONS
sed -i "s|@WORK@|$WORK|g" print.actions
ide print.actions "$WORK/long program.kob" | grep -e '^status'
pdf=printed.pdf
pages=$(grep -a -c '^/Type /Page$' "$pdf")
head -c 5 "$pdf" | grep -q '^%PDF-' && tail -c 6 "$pdf" | grep -q '%%EOF' && echo "a valid PDF"
[ "$pages" -ge 2 ] && echo "of more than one page"
grep -q '^paper = A5' "$XDG_CONFIG_HOME/kob-ide/printer-settings" && echo "page setup kept the paper"
