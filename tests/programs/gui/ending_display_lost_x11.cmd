# The X server ends while a program with a window prints to a file and to
# standard output (redirected to a file) all the time: the program stops with
# the GUI error and status 255, and both files hold every line printed until
# then, each of them whole.
# Every process started here is ended on the way out; every wait is bounded.
set -u
xvfb=
kob=
cleanup() {
    local p
    for p in $kob $xvfb; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "ending_display_lost_x11: $*" >&2; exit 1; }
wait_for() { # tenths of a second, then the command that must succeed
    local n=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        n=$((n - 1))
        [ "$n" -gt 0 ] || return 1
        sleep 0.1
    done
}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done
Xvfb -displayfd 3 -nolisten tcp -screen 0 640x480x24 3>display </dev/null >xvfb.log 2>&1 &
xvfb=$!
wait_for 200 test -s display || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <display)"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

cat >case.kob <<'PROGRAM'
window open 10,10 to 99,99, "W", "Kob printing"
open #1, "file.txt", "w"
for i = 1 to 100000000 : print #1 "file line ", i, " of a long run" : print "out line ", i, " of a long run" : next i
PROGRAM
"$KOB" case.kob </dev/null >out 2>err &
kob=$!
wait_for 300 xdotool search --onlyvisible --name '^Kob printing$' || fail "the window did not appear"
wait_for 300 test "$(stat -c %s file.txt)" -gt 30000 || fail "the program did not print"
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
wait_for 200 eval '! kill -0 "$kob"' || fail "the program did not end"
wait "$kob"
echo "status $?"
kob=
sed 's/, line [0-9]*:/, line N:/' err
for f in file.txt out; do
    python3 - "$f" <<'PY'
import sys
path = sys.argv[1]
prefix = "file line" if path == "file.txt" else "out line"
data = open(path).read()
lines = data.splitlines()
broken = sum(l != "%s %d of a long run" % (prefix, n) for n, l in enumerate(lines, 1))
print("%s: %s lines, %d broken, %s" % (path, "many" if len(lines) > 10 else len(lines), broken,
      "ends with a newline" if data.endswith("\n") else "ends inside a line"))
PY
done
