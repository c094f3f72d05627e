#!/usr/bin/env bash
# The first window of a new user fits the screen, title bar and all, under a
# window manager (openbox, when it is installed). Run it in a private X
# server of the screen size to test:
#   XVFB_SCREEN=1366x768x24 run_in_xvfb.sh first_window_xvfb.sh HALVO_EDITOR
set -euo pipefail

editor=$(realpath "$1")
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# until_true SECONDS COMMAND...: waits until the command succeeds, for at most
# that long (a busy machine starts everything slowly).
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

managed=
if command -v openbox >/dev/null; then
    XDG_CACHE_HOME="$work/cache" openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    # The manager runs once it names its check window on the root window.
    wm_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    until_true 60 wm_runs || fail "openbox did not start: $(cat "$work/openbox.log")"
    managed=1
fi
mkdir -m 700 "$work/run"
mkdir -p "$work/start"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cd "$work/start"
"$editor" >"$work/editor.log" 2>&1 &
pids+=($!)

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
window=
found() {
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"HalvoEditor": \("halvo-editor"/ && !found {print $1; found = 1}' || true)
    [ -n "$window" ]
}
until_true 60 found || fail "no editor window: $(cat "$work/editor.log")"

# The window manager frames the window, then it and the editor place it:
# the outer rectangle is read once it has stayed put for a second.
framed() { xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
[ -z "$managed" ] || until_true 60 framed || fail "the window manager did not frame the window"
outer() { xwininfo -frame -id "$window" | grep -E 'Absolute upper-left|Width:|Height:'; }
placed() {
    local now
    now=$(outer)
    if [ "$now" = "${last:-}" ]; then
        steady=$((steady + 1))
    else
        steady=0
        last=$now
    fi
    ((steady >= 5)) || { sleep 0.1; return 1; }
}
last= steady=0
until_true 60 placed || fail "the window did not settle: $(outer)"

# The outer rectangle, the window manager's frame included.
geometry=$(xwininfo -frame -id "$window")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
w=$(awk '/Width:/ {print $2}' <<<"$geometry")
h=$(awk '/Height:/ {print $2}' <<<"$geometry")
echo "screen ${screen_w}x${screen_h}, window ${w}x${h} at ${x},${y} (scale ${QT_SCALE_FACTOR:-1})"
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] || fail "the window starts off the screen"
[ $((x + w)) -le "$screen_w" ] || fail "the window's right edge is off the screen"
[ $((y + h)) -le "$screen_h" ] || fail "the window's bottom edge is off the screen"
[ $((w * 10)) -ge $((screen_w * 6)) ] || fail "the window is too narrow for a first start"
echo "first window passed"
