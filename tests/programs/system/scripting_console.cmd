# A console program sends to itself and receives, with no display at all.
# A runtime directory of its own, so that no other running test hears it.
mkdir -m 700 run
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=$PWD/run \
    "$KOB" "$DIR/scripting_console.kob"
echo "status $?"
# The socket is gone once the program has ended.
ls run/kob
