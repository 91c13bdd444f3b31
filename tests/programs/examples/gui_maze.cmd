# The maze game played with the arrow keys (gui_maze.actions); the
# screenshot goes to screenshots/ beside kob.
"$KOB" "$DIR/../../../examples/maze.kob" || exit
mkdir -p "$(dirname "$KOB")/screenshots" && cp maze.png "$(dirname "$KOB")/screenshots/"
