# The program's name holds a blank and a quote; the build folder does not
# exist yet. The folder the IDE opens afterwards is recorded by a stand-in
# for xdg-open.
bash "$DIR/join_parts.sh" "$DIR/brickyard_window.kob"
mkdir -p "kob IDE" bin
cp "$DIR/../../../ide/Brickyard.kob" "kob IDE/"
printf '#!/bin/sh\necho "$@" >>"%s/opened"\n' "$PWD" >bin/xdg-open
chmod +x bin/xdg-open
echo 'print "built and running"' >"my prog's.kob"
shots=$(dirname "$KOB")/screenshots
mkdir -p "$shots"
sed "s|@SHOTS@|$shots|; s|@WORK@|$PWD|" "$DIR/brickyard_window.actions" >actions
PATH="$PWD/bin:$PATH" QT_QPA_PLATFORM=offscreen KOB_GUI_ACTIONS=$PWD/actions \
    "$KOB" prog.kob "$KOB" "$PWD/kob IDE/" "$PWD/build dir" "$PWD/my prog's.kob"
# xdg-open runs in the background: it may take a moment on a busy machine.
for i in $(seq 100); do [ -s opened ] && break; sleep 0.1; done
sed "s|$PWD|WORK|" opened
"build dir/my prog's"
