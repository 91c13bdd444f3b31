# The IDE directory has a blank in its name; two dictionaries lie in it.
bash "$DIR/join_parts.sh" "$DIR/options.kob"
ide="$PWD/kob IDE/"
mkdir -p "$ide/data" "$ide/Language/Dictionaries"
printf 'print\nprinter\nwindow\n' >"$ide/data/autocompletion"
touch "$ide/Language/Dictionaries/kob-IDE.de.lang" "$ide/Language/Dictionaries/kob-IDE.en.lang" "$ide/Language/Dictionaries/other.txt"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|; s|@WORK@|$PWD|" "$DIR/options.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob "$ide" | sed "s|$PWD|WORK|g"
echo "-- the word list:"
cat "$ide/data/autocompletion"
