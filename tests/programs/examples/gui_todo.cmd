# The to-do list used as a person would (gui_todo.actions), and once more
# from the file it saved (gui_todo_again.actions); the screenshot goes to
# screenshots/ beside kob.
"$KOB" "$DIR/../../../examples/todo.kob" || exit
echo "--- todo.txt"
cat todo.txt
mkdir -p "$(dirname "$KOB")/screenshots" && cp todo.png "$(dirname "$KOB")/screenshots/"
KOB_GUI_ACTIONS="$DIR/gui_todo_again.actions" "$KOB" "$DIR/../../../examples/todo.kob" || exit
echo "--- todo.txt again"
cat todo.txt
