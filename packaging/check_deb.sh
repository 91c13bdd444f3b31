#!/usr/bin/env bash
# Makes the Debian package from a build configured with
# -DCMAKE_INSTALL_PREFIX=/usr and tries it as a user would: lintian finds no
# errors, apt installs it, kob runs a console program with no display and a
# GUI program offscreen, kob-IDE opens its window with its data, and apt
# removes it without leaving a file behind. Needs root (or sudo) for apt.
#   packaging/check_deb.sh [BUILD_DIR]   (default build-deb)
set -eu
build=$(cd "${1:-build-deb}" && pwd)
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# quietly LOG COMMAND...: runs the command, and shows what it said only when it fails.
quietly() {
    local log=$work/$1
    shift
    "$@" </dev/null >"$log" 2>&1 || { cat "$log"; echo "FAIL: $*"; exit 1; }
}

rm -f "$build"/kob_*.deb
(cd "$build" && quietly cpack.log cpack -G DEB)
deb=$(ls "$build"/kob_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n 's/^ Depends:/depends:/p'
dpkg-deb --field "$deb" Recommends | grep -qw qt6-image-formats-plugins ||
    { echo "FAIL: the package does not recommend the image format plugins"; exit 1; }
# Warnings are shown, errors fail.
lintian_status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v "^running with root privileges" "$work/lintian.log" || true
[ $lintian_status = 0 ] || { echo "FAIL: lintian reports errors"; exit 1; }

quietly apt-install.log $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
expect() { [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"; }
cd "$work"
printf 'print "hello from ", peek$("argument")\n' >hello.kob
expect "console program" "hello from the package" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY kob hello.kob "the package" 2>&1)"
printf 'window open 10,10 to 209,109, "W", "Hi"\nprint "windows ", window count\nwindow close "W"\n' >gui.kob
expect "GUI program" "windows 1" "$(env -u DISPLAY QT_QPA_PLATFORM=offscreen kob gui.kob 2>&1)"
expect "kob-IDE" "kob-IDE 2.0" "$(kob-IDE -version 2>&1)"
# kob-IDE opens its main window, with its data found in /usr/share/kob, and quits.
mkdir -p ide/home ide/run && chmod 700 ide/run
printf 'expect-prop MainView label kob-IDE\nmenu MainView File Quit\n' >ide.actions
HOME=$work/ide/home XDG_CONFIG_HOME=$work/ide/config XDG_RUNTIME_DIR=$work/ide/run \
    QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=ide.actions kob-IDE >ide.log 2>&1 ||
    fail "kob-IDE does not start: $(cat ide.log)"
expect "kob-IDE's data directory" "/usr/bin/../share/kob/kob-IDE/" \
    "$(grep -v '^#' ide/config/kob-ide/ide-settings | sed -n 4p)"
man -w kob kob-IDE kob-compress >/dev/null || fail "the manual pages are not found"
# kob-IDE on the desktop: its menu entry, its icon, and *.kob files of its
# type (the MIME database is rebuilt when the package is installed).
desktop-file-validate /usr/share/applications/kob-IDE.desktop || fail "the desktop file is not valid"
[ -f /usr/share/icons/hicolor/scalable/apps/kob-IDE.svg ] || fail "the application icon is missing"
grep -q ':text/x-kob:\*\.kob' /usr/share/mime/globs2 || fail "*.kob files do not get the type text/x-kob"
[ -f /usr/share/kob/kob-IDE/Templates/img/Standard.png ] || fail "the IDE's template previews are missing"

files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed 's|^\./|/|' | grep -v '/$')
quietly apt-remove.log $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kob
for f in $files; do
    if [ -e "$f" ]; then fail "left behind after removal: $f"; fi
done
! dpkg -s kob >/dev/null 2>&1 || fail "kob is still installed"
[ $failed = 0 ] && echo "the package installs, runs and removes cleanly"
exit $failed
