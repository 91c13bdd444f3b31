# What every IDE test shares: kob-IDE beside kob, a home, settings and
# runtime directory of its own in the test's directory, no display, and the
# IDE's trace of what it does on standard output.
IDE="$(dirname "$KOB")/kob-IDE"
WORK=$PWD
export HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/config" XDG_RUNTIME_DIR="$WORK/run"
export QT_QPA_PLATFORM=offscreen KOB_IDE_DEBUG=1
unset TERMINAL
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
SETTINGS="$XDG_CONFIG_HOME/kob-ide/ide-settings"

# ide ACTIONS [FILE...]: runs the IDE with the actions; the trace without the
# window activations, with the test's directory written as WORK.
ide() {
    local actions=$1
    shift
    KOB_GUI_ACTIONS="$actions" "$IDE" "$@" >"$WORK/trace" 2>"$WORK/errors"
    local status=$?
    grep -v -e '^message .*:_Activated$' -e '^message .*:_Deactivated$' "$WORK/trace" |
        sed -e "s|$WORK|WORK|g" -e "s|$KOB|KOB|g" -e 's|/kob-ide\.[A-Za-z0-9]*/|/kob-ide.X/|g'
    sed "s|$WORK|WORK|g" "$WORK/errors"
    echo "status $status"
}

# setting N: the N-th value of the settings file.
setting() { grep -v '^#' "$SETTINGS" | sed -n "${1}p"; }

# set_setting N VALUE: changes the N-th value (the file's line 2N+1).
set_setting() { sed -i "$((2 * $1 + 1))s|.*|$2|" "$SETTINGS"; }
