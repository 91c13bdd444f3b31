# The desktop integration: the desktop file is valid and opens Kob programs
# with kob-IDE; the MIME type gives *.kob files that type, as the desktop's
# database builds it from the installed XML.
root=$DIR/../../..
desktop-file-validate "$root/packaging/kob-IDE.desktop" && echo "the desktop file is valid"
grep -E '^(Exec|Icon|Categories|MimeType)=' "$root/packaging/kob-IDE.desktop"
mkdir -p mime/packages
cp "$root/packaging/kob-mime.xml" mime/packages/kob.xml
update-mime-database mime 2>/dev/null && echo "the MIME database is built"
grep kob mime/globs2 | sed 's/^[0-9]*://'
grep -h -o '<generic-icon [^>]*>' mime/text/x-kob.xml
