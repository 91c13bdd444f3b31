# A file whose name holds a blank, a quote, ";" and "$(...)" is backed up into
# the backup folder beside its project folder, which is made for it; without
# zip the user is told and nothing is written.
bash "$DIR/join_parts.sh" "$DIR/backup.kob"
mkdir -p "my work/Programs"
name="my work/Programs/it's; \$(touch pwned).kob"
echo 'print "hello"' >"$name"
"$KOB" prog.kob "$PWD/my work/Programs/" "$PWD/$name" | sed "s|$PWD|WORK|"
ls "my work/backup" | sed 's/backup_[0-9]*-[0-9]*-[0-9]*_[0-9]*-[0-9]*-[0-9]*-[0-9]*\.zip/backup_MM-DD-YYYY_HH-MM-SS-N.zip/'
unzip -Z1 "my work/backup/"*.zip
[ -e pwned ] || [ -e "my work/Programs/pwned" ] && echo "a command in the file name ran"
rm -r "my work/backup"
mkdir nozip && ln -s "$(command -v mkdir)" nozip/mkdir
PATH="$PWD/nozip" QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS="$DIR/backup_nozip.actions" \
    "$KOB" prog.kob "$PWD/my work/Programs/" "$PWD/$name" | sed "s|$PWD|WORK|"
ls "my work"
