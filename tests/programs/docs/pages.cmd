# The pages the IDE's Help menu opens, as the build writes them into the IDE
# directory: each is there, every local link and picture in them leads to a
# file (and to an id in it, for a link with #), and every heading of the
# guide is an id of its page, so that links to its sections hold.
doc=$(dirname "$KOB")/share/kob/kob-IDE/doc
for page in index ide guide reference; do
    [ -s "$doc/$page.html" ] && echo "$page.html is there" || echo "$page.html is missing"
done
for page in index ide guide; do
    links=0 broken=0
    while read -r url; do
        case $url in *:*) continue ;; esac
        links=$((links + 1))
        file=${url%%#*}
        target=$doc/${file:-$page.html}
        if [ ! -f "$target" ]; then
            echo "$page.html: $url: no such file"
            broken=1
        elif [ "$file" != "$url" ] && ! grep -qF "id=\"${url#*#}\"" "$target"; then
            echo "$page.html: $url: no such id"
            broken=1
        fi
    done < <(grep -oE '(href|src)="[^"]*"' "$doc/$page.html" | sed -E 's/^(href|src)="//; s/"$//; s/&amp;/\&/g')
    [ $links -gt 0 ] && [ $broken = 0 ] && echo "$page.html: every local link leads to its file"
done
# The headings outside the fenced blocks, as ids: small letters, digits, "-"
# and "_"; a blank becomes "-".
headings=0 missing=0
while read -r id; do
    headings=$((headings + 1))
    grep -qE "<h[1-6] id=\"$id\">" "$doc/guide.html" || { echo "no id $id"; missing=1; }
done < <(LC_ALL=C awk '/^ ? ? ?(```|~~~)/ { fenced = !fenced; next }
    !fenced && /^#+ / { sub(/^#+ +/, ""); t = tolower($0); gsub(/[^a-z0-9 _-]/, "", t); gsub(/ /, "-", t); print t }' \
    "$DIR/../../../docs/guide.md")
[ $headings -gt 10 ] && [ $missing = 0 ] && echo "guide.html: every heading of guide.md is an id"
