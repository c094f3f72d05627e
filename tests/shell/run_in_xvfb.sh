#!/usr/bin/env bash
# Runs a command in a private X server, so that widget tests also run on a
# real display and not only on the offscreen platform.
#
#   run_in_xvfb.sh COMMAND [ARGS...]
# XVFB_SCREEN gives the screen (default 1600x1000x24).
#
# Many of these run side by side on a busy machine: the server picks a free
# display itself, the command starts only once that server answers, and a
# server that ends before it answers is replaced by a new one. The command
# gets private runtime, settings and data folders, so that nothing it keeps
# there meets another test's.
set -euo pipefail

command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
command -v xdpyinfo >/dev/null || { echo "xdpyinfo (x11-utils) is not installed" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=
stop_server() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=
    fi
}
cleanup() {
    stop_server
    rm -rf "$work"
}
trap cleanup EXIT

# Whether the server runs (an ended one may linger as a zombie).
server_runs() {
    local state=
    [ -r "/proc/$xvfb_pid/stat" ] && read -r _ _ state _ <"/proc/$xvfb_pid/stat" 2>/dev/null
    [ -n "$state" ] && [ "$state" != Z ]
}

# Starts a server and waits until it answers on the display it chose (a
# loaded machine may take long); fails when the server ends first.
start_server() {
    : >"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 "${XVFB_SCREEN:-1600x1000x24}" -nolisten tcp \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local display= deadline=$((SECONDS + 60))
    while ((SECONDS < deadline)); do
        server_runs || return 1
        display=$(head -n1 "$work/display")
        if [ -n "$display" ] && xdpyinfo -display ":$display" >/dev/null 2>&1; then
            # Still the server started here, and not one that took its
            # place after it ended.
            server_runs || return 1
            DISPLAY=":$display"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

started=
for attempt in 1 2 3; do
    if start_server; then
        started=1
        break
    fi
    echo "run_in_xvfb: the X server (attempt $attempt) did not answer:" >&2
    cat "$work/xvfb.log" >&2
    stop_server
done
[ -n "$started" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY
export QT_QPA_PLATFORM=xcb
# The editor speaks the language of the locale; the tests read its texts in
# Japanese, the language they are written in, whatever the user's locale (a
# test of English chooses it in the editor's settings).
export LANGUAGE= LC_ALL=C.UTF-8
mkdir -m 700 "$work/run" "$work/config" "$work/data"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
status=0
"$@" || status=$?
if ((status != 0)) && ! server_runs; then
    echo "run_in_xvfb: the X server on $DISPLAY ended during the command:" >&2
    cat "$work/xvfb.log" >&2
fi
exit "$status"
