# A file the user may not read or write cannot be opened; the reason is the
# system's. Run as an ordinary user, since root may open anything.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
cd "$work" || exit 1
echo secret >locked
chmod 000 locked
cat >case.kob <<'PROGRAM'
print open(#2, "locked")
print open("locked", "w")
open #2, "locked", "a"
PROGRAM
chmod 644 case.kob
as_user=()
[ "$(id -u)" = 0 ] && as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as_user[@]}" "$KOB" case.kob 2>&1
echo "status $?"
