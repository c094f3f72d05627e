#!/usr/bin/env bash
# Start-up of the editor until its first paint, beside a bare Qt main window
# measured the same way (bench/startup_minimal.cpp). Each program prints the
# wall clock once the first paint of its main window is on screen and quits;
# the time from launch to that moment is taken, and the median of N runs is
# reported.
#
#   bench/startup_bench.sh [HALVO_EDITOR] [RUNS]
#
# HALVO_EDITOR defaults to build/src/app/halvo-editor. Runs on $DISPLAY when
# it is set (for example under Xvfb), else on the offscreen platform.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
editor=$(realpath "${1:-$here/../build/src/app/halvo-editor}")
runs=${2:-20}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC -I"$here/../src" "$here/startup_minimal.cpp" -o "$work/startup_minimal" \
    $(pkg-config --cflags --libs Qt6Widgets)

if [ -z "${DISPLAY:-}" ]; then
    export QT_QPA_PLATFORM=offscreen
fi
mkdir -m 700 "$work/run"
mkdir -p "$work/start"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
export HALVO_EXIT_AFTER_FIRST_PAINT=1

# Microseconds from the launch of a program to the end of its first paint
# (the program prints the wall clock then, and quits; its exit is not timed).
run_once() {
    local start painted
    start=$(date +%s%N)
    painted=$(cd "$work/start" && "$@" 2>/dev/null | awk '/^first-paint-ns / {print $2}')
    [ -n "$painted" ] || { echo "no first paint from $1" >&2; exit 1; }
    echo $(((painted - start) / 1000))
}

# Median and minimum in milliseconds of the times on standard input.
summary() {
    sort -n | awk '{t[NR] = $1} END {printf "%.1f %.1f\n", t[int((NR + 1) / 2)] / 1000, t[1] / 1000}'
}

# The two programs run in turn, so that a change in the machine's load
# weighs on both alike.
run_once "$work/startup_minimal" >/dev/null # warm the caches
run_once "$editor" >/dev/null
minimal_times=() editor_times=()
for _ in $(seq "$runs"); do
    minimal_times+=("$(run_once "$work/startup_minimal")")
    editor_times+=("$(run_once "$editor")")
done
read -r minimal_median minimal_min < <(printf '%s\n' "${minimal_times[@]}" | summary)
read -r editor_median editor_min < <(printf '%s\n' "${editor_times[@]}" | summary)

platform=${QT_QPA_PLATFORM:-"display $DISPLAY"}
echo "start-up to first paint, $runs runs, $platform"
printf '  %-16s median %7.1f ms  min %7.1f ms\n' "minimal window" "$minimal_median" "$minimal_min"
printf '  %-16s median %7.1f ms  min %7.1f ms\n' "halvo-editor" "$editor_median" "$editor_min"
awk -v e="$editor_median" -v m="$minimal_median" 'BEGIN {printf "  ratio %.2f (goal: at most 1.3)\n", e / m}'
