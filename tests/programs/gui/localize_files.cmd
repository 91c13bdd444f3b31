# The user's language picks the file in a directory: LC_ALL first, then
# LC_MESSAGES, then LANG; de_AT finds de.lang; the C locale none. No display
# is needed.
cd "$DIR" || exit 1
for lang in "LANG=de_AT.UTF-8" "LANG=C" "LC_MESSAGES=de" "LC_ALL=fr_FR LANG=de_DE" ""; do
    echo "> $lang"
    env -u LC_ALL -u LC_MESSAGES -u LANG -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $lang "$KOB" localize_files.kob
done
