# Scripting between two programs: scripting_two.peer listens, this test's program
# sends to it and waits for the answer. Both share a private runtime directory,
# so no other running test hears them. Every wait is bounded.
set -u
mkdir -m 700 run
export XDG_RUNTIME_DIR=$PWD/run QT_QPA_PLATFORM=offscreen
peer_sig=$(printf '%s' "application/x-vnd.kob-peer-b" | od -An -tx1 | tr -d ' \n')
timeout 60 "$KOB" "$DIR/scripting_two.peer" </dev/null >peer.out 2>peer.err &
peer=$!
trap 'kill "$peer" 2>/dev/null; wait "$peer" 2>/dev/null' EXIT
# The peer listens once its socket is there.
n=300
until compgen -G "run/kob/$peer_sig-*.sock" >/dev/null; do
    n=$((n - 1))
    if [ "$n" -le 0 ] || ! kill -0 "$peer" 2>/dev/null; then
        echo "scripting_two: the peer did not start" >&2
        cat peer.err >&2
        exit 1
    fi
    sleep 0.1
done
timeout 60 "$KOB" "$DIR/scripting_two.kob" </dev/null
status=$?
wait "$peer"
peer_status=$?
cat peer.out
cat peer.err >&2
echo "status $status $peer_status"
ls run/kob
