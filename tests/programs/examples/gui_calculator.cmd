# The calculator used as a person would (gui_calculator.actions): its tape is
# what it prints; the screenshot goes to screenshots/ beside kob.
"$KOB" "$DIR/../../../examples/calculator.kob" || exit
mkdir -p "$(dirname "$KOB")/screenshots" && cp calculator.png "$(dirname "$KOB")/screenshots/"
