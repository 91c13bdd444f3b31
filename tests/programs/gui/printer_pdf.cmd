# Printing to PDF: the settings files, the results of PRINTER, and what the
# PDF files hold: a valid PDF with as many pages as the content needs.
settings() { # file, then its lines
    local file=$1
    shift
    printf '# kob printer settings\n' >"$file"
    printf '%s\n' "$@" >>"$file"
}
page='paper = 200x300'
settings exact.set 'output-file = exact.pdf' "$page" 'margins = 0 0 0 0'
settings more.set 'output-file = more.pdf' "$page" 'margins = 0 0 0 0'
settings long.set 'output-file = long.pdf' "$page" 'margins = 0 0 0 0'
settings range.set 'output-file = range.pdf' "$page" 'margins = 0 0 0 0' 'pages = 2-9'
# 180 by 260 inside the margins: 601 pixels make three pages.
settings margins.set 'output-file = margins.pdf' "$page" 'margins = 10 20 10 20' 'orientation = Portrait'
settings beyond.set 'output-file = beyond.pdf' "$page" 'margins = 0 0 0 0' 'pages = 4-6'
settings invalid.set 'output-file = invalid.pdf' 'paper = enormous'
settings text.set 'output-file = text.pdf' "$page" 'margins = 0 0 0 0'
settings nodir.set 'output-file = no/such/dir/x.pdf' "$page"
printf 'paper = A4\n' >other.set
settings setup.set 'output-file = setup.pdf' 'paper = A5' 'orientation = landscape' \
    'margins = 5 6 7 8' 'copies = 2' 'pages = 1-3'
"$KOB" "$DIR/printer_pdf.kob" || exit
for pdf in *.pdf; do
    pages=$(grep -a -c '^/Type /Page$' "$pdf")
    valid=no
    head -c 5 "$pdf" | grep -q '^%PDF-' && tail -c 6 "$pdf" | grep -q '%%EOF' && valid=yes
    echo "$pdf: $pages pages, valid $valid"
done
[ -e again.set ] && echo "again.set was written"
echo "setup.set:"
cat setup.set
