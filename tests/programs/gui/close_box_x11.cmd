# End to end under a real X server: Xvfb with the openbox window manager,
# the program opens a window, xdotool clicks its close box with the mouse,
# and the program sees the entry and closes the window itself.
# Every process started here is ended on the way out; every wait is bounded.
set -u
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
}
trap cleanup EXIT
fail() { echo "close_box_x11: $*" >&2; for f in xvfb.log wm.log; do [ -s "$f" ] && sed "s/^/$f: /" "$f" >&2; done; exit 1; }
# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local n=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        n=$((n - 1))
        [ "$n" -gt 0 ] || return 1
        sleep 0.1
    done
}
for tool in Xvfb openbox xdotool xprop xwininfo wmctrl; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh installs it)"
done

# Xvfb picks a free display number itself and writes it once it accepts
# connections, so tests running side by side never collide.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>display </dev/null >xvfb.log 2>&1 &
pids+=($!)
wait_for 200 test -s display || fail "Xvfb did not start"
export DISPLAY=":$(tr -d '[:space:]' <display)"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# The window manager with its stock configuration, none of the user's.
mkdir -p config
XDG_CONFIG_HOME=$PWD/config openbox </dev/null >wm.log 2>&1 &
pids+=($!)
wait_for 200 wmctrl -m || fail "openbox did not start"

# Under the leak checker: the D-Bus library that Qt's X11 platform loads keeps
# a buffer to the end of the process.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$DIR/x11.supp:print_suppressions=0"
"$KOB" "$DIR/close_box_x11.kob" </dev/null >kob.out 2>kob.err &
kob=$!
pids+=($kob)

# The window is there once the window manager has framed it.
window=
find_window() {
    window=$(xdotool search --onlyvisible --name '^Kob close box$' | head -n 1)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS | grep -q '='
}
wait_for 300 find_window || fail "the window did not appear"

# The close box sits at the right end of the title bar.
click_close_box() {
    local x y w extents left right top
    x=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left X: *//p')
    y=$(xwininfo -id "$window" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(xwininfo -id "$window" | sed -n 's/.*Width: *//p')
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= *//; s/,//g')
    read -r left right top _ <<<"$extents"
    : "$left"
    xdotool mousemove "$((x + w + right - top / 2))" "$((y - top / 2))" click 1
}
# A click can land while the window manager still places the window; then
# the next one, at the settled place, does it.
clicked=no
for _ in 1 2 3; do
    click_close_box || fail "xdotool could not click"
    if wait_for 50 grep -q '^message' kob.out; then
        clicked=yes
        break
    fi
done
[ "$clicked" = yes ] || fail "no entry came from the close box"

n=200
while kill -0 "$kob" 2>/dev/null; do
    n=$((n - 1))
    [ "$n" -gt 0 ] || fail "the program did not end"
    sleep 0.1
done
wait "$kob"
status=$?
cat kob.out
cat kob.err >&2
exit "$status"
