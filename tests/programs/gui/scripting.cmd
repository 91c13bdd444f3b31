# A runtime directory of its own, so that no other running test hears it.
mkdir -m 700 run
XDG_RUNTIME_DIR=$PWD/run QT_QPA_PLATFORM=offscreen "$KOB" "$DIR/scripting.kob"
