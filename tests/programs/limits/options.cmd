# Bad values for every option: each one is refused with a message and status 1.
: >empty.kob
opt() { # words...
    "$KOB" "$@" </dev/null >out 2>&1
    echo "== $*: status $?"
    sed "s|$KOB|KOB|g" out
}
opt -infolevel
opt -infolevel loud
opt -execute
opt -librarypath
opt -librarypath /nonexistent -execute 'import nolib'
opt -bind
opt -bind /nonexistent/dir/bound empty.kob
opt -docu
opt -docu missing.kob
opt -bogus
opt -
opt -help-nonsense
opt missing.kob
opt -check -execute
opt .
