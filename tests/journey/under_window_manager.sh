#!/usr/bin/env bash
# Runs a command under a window manager (openbox, when it is installed), in
# the X server of DISPLAY: run_in_xvfb.sh under_window_manager.sh COMMAND [ARGS...]
set -euo pipefail
wm=
cleanup() { [ -n "$wm" ] && kill "$wm" 2>/dev/null || true; }
trap cleanup EXIT
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 0.5
fi
"$@"
