# The editor used as a person would (gui_editor.actions): what it saved is
# shown; the screenshot goes to screenshots/ beside kob.
"$KOB" "$DIR/../../../examples/editor.kob" || exit
echo "--- list.txt"
cat list.txt
mkdir -p "$(dirname "$KOB")/screenshots" && cp editor.png "$(dirname "$KOB")/screenshots/"
