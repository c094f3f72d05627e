#!/usr/bin/env bash
# Key to finished frame in the real editor, timed from outside under a
# private Xvfb (1920 x 1080, no window manager), beside a bare Qt window
# (bench/frame_minimal.cpp) that answers the same keys and wheel steps by
# repainting an area of the editor's view size, timed the same way.
#
# bench/xframe.c sends each key, click or wheel step with XTEST and watches
# the screen with DAMAGE; a step's time is from the moment it was sent to the
# last rectangle the X server drew before 500 ms passed without any (the
# finished frame, whatever its size). Per layout the editor opens a dense
# layout (bench/bench_layout: SYMBOLS symbols in one 1920 x 1080 plan, all in
# view at 100 %, and 500 areas), turns to the selection mode, then
#   pick          a click that selects the symbol under it
#   nudge         → moves the selected symbol (5 times)
#   undo          Ctrl+Z of one nudge (5 times)
#   delete        Delete of the selected symbol, then undo_delete, its
#                 Ctrl+Z (5 times, each but the first after a new pick)
# and, on layouts of at most ALL_UP_TO symbols (default 100 000):
#   select_all    Ctrl+A
#   nudge_all     → with everything selected (3 times)
#   scroll_all    one wheel step down with everything selected (3 times)
#   zoom_all      one Ctrl+wheel step up with everything selected (3 times)
# open is the time from the launch to the last frame of the start.
# Every figure is printed as the median over all runs and its ratio to the
# bare window's median for the same kind of input (a key or a wheel step)
# of the same run; the bare window runs before the editor in each run.
#
#   bench/frame_bench.sh [HALVO_EDITOR] [RUNS] [SYMBOLS...]
#
# Defaults: build/src/app/halvo-editor, 1 run, 100000 and 1000000 symbols.
# The layouts are written with build/bench/bench_layout beside the editor's
# build (BENCH_LAYOUT overrides it). Slow steps wait up to 120 s.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
editor=$(realpath "${1:-$here/../build/src/app/halvo-editor}")
runs=${2:-1}
shift $(($# > 2 ? 2 : $#))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(100000 1000000)
all_up_to=${ALL_UP_TO:-100000}
layout_maker=${BENCH_LAYOUT:-$(dirname "$editor")/../../bench/bench_layout}
[ -x "$editor" ] || { echo "no editor at $editor" >&2; exit 1; }
[ -x "$layout_maker" ] || { echo "no bench_layout at $layout_maker" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=bench/xvfb_session.sh
. "$here/xvfb_session.sh"
build_xframe
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC "$here/frame_minimal.cpp" -o "$work/frame_minimal" $(pkg-config --cflags --libs Qt6Widgets)
for n in "${counts[@]}"; do
    "$layout_maker" "$n" "$work/dense$n.hed"
done

start_xvfb
mkdir -m 700 "$work/run"
# Each editor gets its own settings and data folders: a session ended by the
# bench leaves recovery copies that the next start would offer.
export XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data/minimal"

# Places in the editor's first window on this screen (at 194,136, 1532 x 834):
# the selection mode's button, a point and the centre of the view.
mode_button=468,227
pick=1000,600
centre=1075,614
# The view's size there, for the bare window's repaint.
view_size="1273 632"

# Steps of one run of the bare window: keys, then wheel steps.
minimal_steps() {
    printf '%s\n' "launch:XDG_CONFIG_HOME=$work/config/minimal exec $work/frame_minimal $view_size"
    printf '%s\n' "minpx:1" "quiet:500"
    printf '%s\n' "click:200,200"
    printf '%s\n' "reps:5" "label:minimal_key" "key:Right" "key:ctrl+z" "key:Delete"
    printf '%s\n' "label:minimal_wheel" "wheel:down,200,200" "reps:1" "kill"
}

# Steps of one run of the editor on one layout.
editor_steps() {
    local n=$1 run=$2
    printf '%s\n' "minpx:100000" "quiet:1500" "label:open"
    printf '%s\n' "launch:cd $work && XDG_CONFIG_HOME=$work/config/e$n-$run XDG_DATA_HOME=$work/data/e$n-$run exec $editor dense$n.hed"
    printf '%s\n' "minpx:1" "quiet:500" "label:mode" "click:$mode_button"
    printf '%s\n' "label:pick" "click:$pick" "reps:5" "label:nudge" "key:Right" "label:undo" "key:ctrl+z" "reps:1"
    # The nudged symbol is still selected after the undos; a click on it would
    # change nothing, and nothing would be drawn.
    printf '%s\n' "label:delete" "key:Delete" "label:undo_delete" "key:ctrl+z"
    for _ in 1 2 3 4; do
        printf '%s\n' "label:pick" "click:$pick" "label:delete" "key:Delete" "label:undo_delete" "key:ctrl+z"
    done
    if [ "$n" -le "$all_up_to" ]; then
        printf '%s\n' "label:select_all" "key:ctrl+a" "reps:3" "label:nudge_all" "key:Right"
        printf '%s\n' "label:scroll_all" "wheel:down,$centre" "label:zoom_all" "wheel:up,$centre,ctrl" "reps:1"
    fi
    printf '%s\n' "kill"
}

: >"$work/times"
for run in $(seq "$runs"); do
    for n in "${counts[@]}"; do
        mapfile -t steps < <(minimal_steps)
        "$work/xframe" -t 120000 "${steps[@]}" | sed "s/^/$run minimal /" >>"$work/times"
        mapfile -t steps < <(editor_steps "$n" "$run")
        "$work/xframe" -t 120000 "${steps[@]}" | sed "s/^/$run $n /" >>"$work/times"
    done
done
[ -n "${FRAME_BENCH_TIMES:-}" ] && cp "$work/times" "$FRAME_BENCH_TIMES"

# Fields: RUN LAYOUT step LABEL rep N first F frame B done D px P
awk -v runs="$runs" -v counts="${counts[*]}" '
    function median(list,   n, v, i, j, tmp) {
        n = split(list, v, " ")
        for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; --j) { tmp = v[j]; v[j] = v[j - 1]; v[j - 1] = tmp }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    $3 == "step" && $2 == "minimal" { yard[$4] = yard[$4] " " $12; next }
    $3 == "step" { key = $2 SUBSEP $4; t[key] = t[key] " " ($12 < 0 ? 1e9 : $12); if (!(key in seen)) { seen[key] = 1; order[$2] = order[$2] " " $4 } }
    END {
        mk = median(yard["minimal_key"]); mw = median(yard["minimal_wheel"])
        printf "key to finished frame (X DAMAGE, 500 ms quiet), %d run(s), Xvfb 1920x1080; medians in ms\n", runs
        printf "  %-22s %9.1f\n", "bare window, key", mk
        printf "  %-22s %9.1f\n", "bare window, wheel", mw
        nc = split(counts, c, " ")
        for (i = 1; i <= nc; ++i) {
            printf "  dense %d symbols:\n", c[i]
            nl = split(order[c[i]], labels, " ")
            for (l = 1; l <= nl; ++l) {
                m = median(t[c[i], labels[l]]); yardstick = labels[l] ~ /scroll|zoom/ ? mw : mk
                if (labels[l] == "open" || labels[l] == "mode")
                    printf "    %-20s %9.1f\n", labels[l], m
                else
                    printf "    %-20s %9.1f   x_bare %6.2f\n", labels[l], m, m / yardstick
            }
        }
    }' "$work/times"
