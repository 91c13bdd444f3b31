# LOCALIZE finds the program's language file for the user's language beside
# the program: localize_labels.de.lang for de_DE.UTF-8 (de_DE first, then de).
cd "$DIR" && env -u LC_ALL -u LC_MESSAGES LANG=de_DE.UTF-8 "$KOB" localize_labels.kob
