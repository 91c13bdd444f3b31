#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and tries the installation as a
# user would: kob runs a console program with no display and a GUI program
# offscreen, KOB_GUI_LIBRARY comes before the installed GUI library, kob-IDE
# opens its window with its data found in the prefix, the manual pages and the
# CMake package are there, and a project outside builds and runs an embedded
# program against it.
#   check_install.sh CMAKE BUILD_DIR OUTSIDE_PROJECT GUI(ON|OFF)
set -eu
cmake=$1 build=$2 outside=$3 gui=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failed=0
fail() { echo "FAIL: $*"; failed=1; }
# expect WHAT EXPECTED ACTUAL
expect() { [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"; }

"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }
for f in bin/kob bin/kob-IDE bin/kob-compress; do
    [ -x "$prefix/$f" ] || fail "$f is not installed"
done
for page in kob kob-IDE kob-compress; do
    [ -f "$prefix/share/man/man1/$page.1.gz" ] || fail "no manual page $page(1)"
done
[ -f "$prefix/share/kob/README" ] || fail "no share/kob"
# kob-IDE's data directory (its templates' previews need the GUI) and its
# place on the desktop.
ide_files="share/kob/kob-IDE/Templates/TemplateList share/kob/kob-IDE/img/newn.png
    share/kob/kob-IDE/links/Kob_Tutorial.html share/kob/kob-IDE/Language/Dictionaries/kob-IDE.de.lang
    share/applications/kob-IDE.desktop share/icons/hicolor/scalable/apps/kob-IDE.svg
    share/icons/hicolor/48x48/apps/kob-IDE.png share/mime/packages/kob.xml"
[ "$gui" = ON ] && ide_files="$ide_files share/kob/kob-IDE/Templates/img/Standard.png"
for f in $ide_files; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
config=$(find "$prefix" -name KobConfig.cmake)
[ -n "$config" ] || fail "no KobConfig.cmake"
# The package is in <libdir>/cmake/Kob, the GUI library in <libdir>/kob.
libdir=$(dirname "$(dirname "$(dirname "$config")")")
if [ "$gui" = ON ]; then
    expect "the GUI library" "$libdir/kob/libkobgui.so" "$(find "$prefix" -name libkobgui.so)"
fi

cd "$work"
unset DISPLAY WAYLAND_DISPLAY KOB_GUI_LIBRARY
printf 'print "hello from ", peek$("argument")\n' >hello.kob
expect "console program" "hello from the prefix" "$("$prefix/bin/kob" hello.kob "the prefix" 2>&1)"
if [ "$gui" = ON ]; then
    printf 'window open 10,10 to 209,109, "W", "Hi"\nprint "windows ", window count\nwindow close "W"\nprint "windows ", window count\n' >gui.kob
    expect "GUI program" "$(printf 'windows 1\nwindows 0')" \
        "$(QT_QPA_PLATFORM=offscreen "$prefix/bin/kob" gui.kob 2>&1)"
fi
expect "kob-IDE" "kob-IDE 2.0" "$("$prefix/bin/kob-IDE" -version 2>&1)"
if [ "$gui" = ON ]; then
    # KOB_GUI_LIBRARY comes before the installed library.
    expect "KOB_GUI_LIBRARY" \
        "---Error in gui.kob, line 1: The graphical user interface is not available ($work/none.so: cannot open shared object file: No such file or directory)" \
        "$(KOB_GUI_LIBRARY=$work/none.so QT_QPA_PLATFORM=offscreen "$prefix/bin/kob" gui.kob 2>&1 | head -n 1)"
    # kob-IDE opens its main window, with its data found in the prefix, and quits.
    mkdir -p ide/home ide/run && chmod 700 ide/run
    printf 'expect-prop MainView label kob-IDE\nmenu MainView File Quit\n' >ide.actions
    HOME=$work/ide/home XDG_CONFIG_HOME=$work/ide/config XDG_RUNTIME_DIR=$work/ide/run \
        QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=ide.actions "$prefix/bin/kob-IDE" >ide.log 2>&1 ||
        fail "kob-IDE does not start: $(cat ide.log)"
    expect "kob-IDE's data directory" "$prefix/bin/../share/kob/kob-IDE/" \
        "$(grep -v '^#' ide/config/kob-ide/ide-settings | sed -n 4p)"
fi
expect "kob -bind from the prefix" "hello from a bound program" \
    "$("$prefix/bin/kob" -bind hello hello.kob >/dev/null 2>&1 && ./hello "a bound program" 2>&1)"

# A project outside, with find_package(Kob) and kob_embedded_program().
if "$cmake" -S "$outside" -B outside -DCMAKE_PREFIX_PATH="$prefix" >outside.log 2>&1 &&
    "$cmake" --build outside >>outside.log 2>&1; then
    expect "outside project" "$(printf 'greeter: 2 argument(s)\n[-help]\n[two words]')" \
        "$(outside/greeter -help "two words" 2>&1)"
else
    cat outside.log
    fail "the outside project does not build"
fi
[ $failed = 0 ] && echo "the installation works"
exit $failed
