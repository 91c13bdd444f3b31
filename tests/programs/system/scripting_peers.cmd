# Two console programs without a display: one listens with message$, the
# other sends to it. Every wait is bounded.
set -u
mkdir -m 700 run
export XDG_RUNTIME_DIR=$PWD/run
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
peer_sig=$(printf '%s' "application/x-vnd.kob-console-b" | od -An -tx1 | tr -d ' \n')
timeout 60 "$KOB" "$DIR/scripting_peers.peer" </dev/null >peer.out 2>peer.err &
peer=$!
trap 'kill "$peer" 2>/dev/null; wait "$peer" 2>/dev/null' EXIT
n=300
until compgen -G "run/kob/$peer_sig-*.sock" >/dev/null; do
    n=$((n - 1))
    if [ "$n" -le 0 ] || ! kill -0 "$peer" 2>/dev/null; then
        echo "scripting_peers: the peer did not start" >&2
        cat peer.err >&2
        exit 1
    fi
    sleep 0.1
done
timeout 60 "$KOB" -execute 'print message send "application/x-vnd.kob-console-b", "one" : print message send "application/x-vnd.kob-console-b", "last"' </dev/null
wait "$peer"
echo "peer status $?"
cat peer.out
cat peer.err >&2
