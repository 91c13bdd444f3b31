# The pages of the command reference are in order, and every keyword of the
# lexer has one. The GUI keywords are left out while their pages are not all
# written: "core" becomes "all" then.
words=all
root="$DIR/../../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ ls -d "$root"/docs/reference/[0-9]*/*.txt | LC_ALL=C sort
  ls -d "$root"/docs/reference/gui-*/*.txt 2>/dev/null | LC_ALL=C sort; } >"$work/pages"
"$KOB" "$root/tools/ide/words.kob" "$root/frontend/lexer.l" "$root/tools/ide/word-groups.txt" "$work" &&
"$KOB" "$root/tools/ide/check-reference.kob" "$work/pages" "$work" "$root/tools/ide/word-groups.txt" "$words"
