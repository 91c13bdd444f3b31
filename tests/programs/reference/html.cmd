# docs/reference.html is the one the pages make: after changing a page, copy
# the generated file (build/share/kob/kob-IDE/doc/reference.html) over it.
root="$DIR/../../.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ ls -d "$root"/docs/reference/[0-9]*/*.txt | LC_ALL=C sort
  ls -d "$root"/docs/reference/gui-*/*.txt 2>/dev/null | LC_ALL=C sort; } >"$work/pages"
"$KOB" "$root/tools/ide/words.kob" "$root/frontend/lexer.l" "$root/tools/ide/word-groups.txt" "$work" &&
"$KOB" "$root/tools/ide/help.kob" "$work/pages" "$work/autocompletion" \
    "$work/Help_En.dat" "$work/Help_En_Index.dat" "$work/reference.html" || exit 1
if ! cmp -s "$work/reference.html" "$root/docs/reference.html"; then
    echo "docs/reference.html differs from the one the pages make:"
    diff -u "$root/docs/reference.html" "$work/reference.html" | head -40
    exit 1
fi
