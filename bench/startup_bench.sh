#!/usr/bin/env bash
# Start-up of the editor until the X server has drawn its first frame, beside
# a bare Qt main window (bench/startup_minimal.cpp) timed the same way, both
# under one private Xvfb.
#
# The time is taken from outside: bench/xframe.c launches each program and
# watches the screen with the DAMAGE extension; the figure is the time from
# the launch to the first rectangle of at least 200 000 pixels the server
# draws (the window's first frame; nothing else draws on that screen). The
# programs' own clocks are not used. The two programs run in turn, so that a
# change in the machine's load weighs on both alike. The settings and data
# folders are the bench's own and kept from run to run, as a user's are (the
# runtime folder on a memory file system, as at a desktop log-on): the
# first pair, which writes them, is not counted. The medians and their ratio
# are printed, and the median of the ratios of each pair.
#
#   bench/startup_bench.sh [HALVO_EDITOR] [RUNS]
#
# HALVO_EDITOR defaults to build/src/app/halvo-editor, RUNS to 20. Needs
# Xvfb and the X libraries with DAMAGE and XTEST (scripts/setup installs
# them). No window manager runs: its frame would be drawn too.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
editor=$(realpath "${1:-$here/../build/src/app/halvo-editor}")
runs=${2:-20}
[ -x "$editor" ] || { echo "no editor at $editor" >&2; exit 1; }

work=$(mktemp -d)
# The runtime folder (where the editor keeps its instance lock) is a memory
# file system at a desktop log-on (/run/user/<uid>); a folder on the disk
# would add the disk's flush of the lock to every start.
runtime=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
chmod 700 "$runtime"
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work" "$runtime"
}
trap cleanup EXIT

# shellcheck source=bench/xvfb_session.sh
. "$here/xvfb_session.sh"
build_xframe
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -fPIC -I"$here/../src" "$here/startup_minimal.cpp" -o "$work/startup_minimal" \
    $(pkg-config --cflags --libs Qt6Widgets)

start_xvfb
mkdir -p "$work/start" "$work/cache"
export XDG_RUNTIME_DIR="$runtime" XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data"
# Both programs quit right after their first paint.
export HALVO_EXIT_AFTER_FIRST_PAINT=1

# One launch step per program and run.
steps=()
for _ in $(seq 0 "$runs"); do
    steps+=("label:minimal" "launch:cd $work/start && exec $work/startup_minimal" wait)
    steps+=("label:editor" "launch:cd $work/start && exec $editor" wait)
done
"$work/xframe" -m 200000 -q 150 -t 30000 "${steps[@]}" >"$work/times" 2>/dev/null

# The first pair only warms the caches and writes the settings.
awk -v runs="$runs" '
    $1 == "step" && $8 < 0 { bad = 1 }
    $1 == "step" { t[$2, ++n[$2]] = $8 }
    function median(a, count,   i, j, v, tmp) {
        for (i = 1; i <= count; ++i) v[i] = a[i]
        for (i = 2; i <= count; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { tmp = v[j]; v[j] = v[j - 1]; v[j - 1] = tmp }
        return count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
    }
    END {
        if (bad || n["editor"] != runs + 1 || n["minimal"] != runs + 1) { print "a program drew no first frame" > "/dev/stderr"; exit 1 }
        for (i = 2; i <= runs + 1; ++i) {
            m[i - 1] = t["minimal", i]; e[i - 1] = t["editor", i]; r[i - 1] = e[i - 1] / m[i - 1]
            if (i == 2 || m[i - 1] < mmin) mmin = m[i - 1]
            if (i == 2 || e[i - 1] < emin) emin = e[i - 1]
        }
        mm = median(m, runs); em = median(e, runs)
        printf "start to first frame drawn by the X server (DAMAGE), %d interleaved runs, Xvfb 1920x1080\n", runs
        printf "  %-16s median %7.1f ms  min %7.1f ms\n", "minimal window", mm, mmin
        printf "  %-16s median %7.1f ms  min %7.1f ms\n", "halvo-editor", em, emin
        printf "  ratio %.2f (goal: at most 1.3); median of the pairs'"'"' ratios %.2f\n", em / mm, median(r, runs)
    }' "$work/times"
