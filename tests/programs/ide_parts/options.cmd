# The IDE directory and the settings directory have blanks in their names;
# two dictionaries lie in the IDE directory. The word list changed goes to
# the settings directory, the shipped one stays as it was.
bash "$DIR/join_parts.sh" "$DIR/options.kob"
ide="$PWD/kob IDE/"
settings="$PWD/my settings/"
mkdir -p "$ide/data" "$ide/Language/Dictionaries" "$settings"
printf 'print\nprinter\nwindow\n' >"$ide/data/autocompletion"
touch "$ide/Language/Dictionaries/kob-IDE.de.lang" "$ide/Language/Dictionaries/kob-IDE.en.lang" "$ide/Language/Dictionaries/other.txt"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|; s|@WORK@|$PWD|" "$DIR/options.actions" >actions
QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions "$KOB" prog.kob "$ide" "$settings" | sed "s|$PWD|WORK|g"
echo "-- the word list:"
cat "$settings/autocompletion"
echo "-- the shipped one:"
cat "$ide/data/autocompletion"
