# Sourced by the benches that time the editor from outside. Needs $here (the
# bench folder) and $work (the bench's scratch folder); sets xvfb_pid, which
# the caller's cleanup kills.

# Builds bench/xframe.c, the DAMAGE + XTEST probe, into $work/xframe.
build_xframe() {
    cc -O2 -o "$work/xframe" "$here/xframe.c" -lX11 -lXdamage -lXtst -lXfixes
}

# Starts a private Xvfb at 1920 x 1080 and points DISPLAY and Qt at it.
start_xvfb() {
    exec 3<> "$work/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")" QT_QPA_PLATFORM=xcb
}
