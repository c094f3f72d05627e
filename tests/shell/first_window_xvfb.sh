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

if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    pids+=($!)
    sleep 0.5
fi
mkdir -m 700 "$work/run"
mkdir -p "$work/start"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
cd "$work/start"
"$editor" >"$work/editor.log" 2>&1 &
pids+=($!)

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
window=
for _ in $(seq 100); do
    window=$(xwininfo -root -tree 2>/dev/null | awk '/"HalvoEditor": \("halvo-editor"/ && !found {print $1; found = 1}' || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no editor window: $(cat "$work/editor.log")"
sleep 1 # let the window manager frame and place it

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
