# The X server ends while a window is open: the program stops with the GUI
# error and status 255 instead of Qt's silent exit. The line the program was
# at when the connection broke varies, so it is written as N.
# Every process started here is ended on the way out; every wait is bounded.
set -u
xvfb=
kob=
cleanup() {
    local p
    for p in $kob $xvfb; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "display_lost_x11: $*" >&2; exit 1; }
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

"$KOB" "$DIR/display_lost_x11.kob" </dev/null >kob.out 2>kob.err &
kob=$!
wait_for 300 xdotool search --onlyvisible --name '^Kob display lost$' || fail "the window did not appear"
kill "$xvfb"
wait "$xvfb" 2>/dev/null
xvfb=
wait_for 200 eval '! kill -0 "$kob"' || fail "the program did not end"
wait "$kob"
status=$?
kob=
cat kob.out
sed 's/, line [0-9]*:/, line N:/' kob.err >&2
echo "status $status" >&2
