#!/usr/bin/env bash
# Runs a command in a private X server, so that widget tests also run on a
# real display and not only on the offscreen platform.
#
#   run_in_xvfb.sh COMMAND [ARGS...]
# XVFB_SCREEN gives the screen (default 1600x1000x24).
set -euo pipefail

command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Let the server pick a free display and tell us its number.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1600x1000x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# The editor speaks the language of the locale; the tests read its texts in
# Japanese, the language they are written in, whatever the user's locale (a
# test of English chooses it in the editor's settings).
export LANGUAGE= LC_ALL=C.UTF-8
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
"$@"
