# LOCALIZE finds the program's language file for the user's language beside
# the program: menu_localize.de.lang for de_DE.UTF-8.
cd "$DIR" && env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$KOB" menu_localize.kob
