# Brickyard binds a program whose name holds a blank and a quote, with a
# library beside it, into a target in the current (build) folder; the result
# runs from another folder with neither the source nor Kob's folders on the
# PATH. A GUI program gets the GUI library beside it and opens its window
# from there. A program with a syntax error fails the build.
tool="$DIR/../../../ide/Brickyard.kob"
mkdir "src dir" build elsewhere
cat >"src dir/it's my prog.kob" <<'KOB'
import helper
print "hello, ", peek$("argument"), ": ", twice(21)
KOB
printf 'export sub twice(x)\n  return 2 * x\nend sub\n' >"src dir/helper.kob"
cat >"src dir/window.kob" <<'KOB'
window open 100, 100 to 299, 199, "W", "Bound"
print "window: ", window get "W", "exists"
window close "W"
KOB
printf 'print "no end"\nfor i = 1 to 2\n' >"src dir/broken.kob"
cd build
brickyard() {
    "$KOB" "$tool" "$@" >out 2>&1
    echo "status $?"
    sed "s|$(dirname "$PWD")|WORK|g; s|$(readlink -f "$KOB")|KOB|g; s|$KOB|KOB|g" out
}
brickyard "it's my prog" "../src dir/it's my prog.kob"
brickyard "[-ZETA-Tab]" "$PWD/window" "$PWD/../src dir/window.kob"
brickyard broken "../src dir/broken.kob"
brickyard only-one
rm out
ls
mv "it's my prog" window libkobgui.so ../elsewhere/
cd ../elsewhere && rm -r "../src dir"
env -i PATH=/usr/bin:/bin "./it's my prog" world
env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen ./window
