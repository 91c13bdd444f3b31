# The converter's output for a Markdown file with each construct it knows:
# what stands between <main> and </main> of the page.
"$KOB" "$DIR/../../../tools/ide/markdown.kob" "$DIR/conversion.md" page.html || exit 1
sed -n '/^<main>$/,/^<\/main>$/p' page.html
grep -c '<title>Cases of the converter</title>' page.html
