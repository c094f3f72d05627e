#!/usr/bin/env bash
# The editor in a real X server: it starts as one instance with its window,
# creates the Layout folder in its start directory, and a second start ends
# at once without a window of its own; a layout "double-clicked" in a file
# manager (a second start with its file name) opens in the running editor.
# Run it in a private X server: run_in_xvfb.sh journey_xvfb.sh HALVO_EDITOR
set -euo pipefail

editor=$(realpath "$1")
sample=$(realpath "$(dirname "$0")/../../examples/Office_00.hed")
work=$(mktemp -d)
editor_pid=
cleanup() {
    [ -n "$editor_pid" ] && kill "$editor_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -n "${DISPLAY:-}" ] || fail "no X display"

mkdir -m 700 "$work/run"
mkdir -p "$work/start"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
cd "$work/start"

"$editor" >"$work/editor.log" 2>&1 &
editor_pid=$!

# Top-level windows of the editor (Qt's 1 x 1 group leader has no class).
windows() { xwininfo -root -tree 2>/dev/null | grep -c '"HalvoEditor[^"]*": ("halvo-editor"' || true; }
# until_true SECONDS COMMAND...: waits until the command succeeds, for at most
# that long (a busy machine starts the editor slowly).
until_true() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}
# The Layout folder is made right after the window is shown.
started() {
    kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended: $(cat "$work/editor.log")"
    [ "$(windows)" -ge 1 ] && [ -d "$work/start/Layout" ]
}
until_true 60 started || true
[ "$(windows)" -ge 1 ] || fail "no window titled HalvoEditor"
[ -d "$work/start/Layout" ] || fail "no Layout folder in the start directory"

# The second instance: exit status 0, quickly, and no second window.
start=$(date +%s%N)
timeout 10 "$editor" || fail "the second instance failed with status $?"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$elapsed_ms" -lt 5000 ] || fail "the second instance took ${elapsed_ms} ms"
sleep 0.5
[ "$(windows)" -eq 1 ] || fail "expected one editor window, found $(windows)"
kill -0 "$editor_pid" 2>/dev/null || fail "the first instance ended"

# A layout file handed over by a second start opens in the first, whose title
# then names it.
mkdir -p "$work/elsewhere"
cp "$sample" "$work/elsewhere/"
cp "${sample%.hed}.heg" "$work/start/Layout/" # its background, where the layout names it
(cd "$work/elsewhere" && timeout 10 "$editor" Office_00.hed) || fail "the hand-over start failed with status $?"
titled() { xwininfo -root -tree 2>/dev/null | grep -q '"HalvoEditor - Office_00'; }
until_true 60 titled ||
    fail "the handed-over layout did not open: $(xwininfo -root -tree | grep -i halvo)"
[ "$(windows)" -eq 1 ] || fail "expected one editor window after the hand-over, found $(windows)"
echo "journey passed"
