#!/usr/bin/env bash
# Runs a command under a window manager (openbox, when it is installed), in
# the X server of DISPLAY: run_in_xvfb.sh under_window_manager.sh COMMAND [ARGS...]
set -euo pipefail
wm=
work=$(mktemp -d)
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
if command -v openbox >/dev/null; then
    XDG_CACHE_HOME="$work/cache" openbox >"$work/openbox.log" 2>&1 &
    wm=$!
    # The manager runs once it names its check window on the root window (a
    # busy machine may take long).
    deadline=$((SECONDS + 60))
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ((SECONDS >= deadline)) || ! kill -0 "$wm" 2>/dev/null; then
            echo "openbox did not start: $(cat "$work/openbox.log")" >&2
            exit 1
        fi
        sleep 0.1
    done
fi
"$@"
