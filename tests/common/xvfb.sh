# Sourced by the test scripts that need a private X display.
#
#   start_xvfb XVFB-BINARY TMP-DIR SCREEN [PID-FILE]
#
# Starts Xvfb on a display number it picks itself (written to fd 8), sets
# xvfb_pid (also into PID-FILE, when given, as soon as it runs) and exports
# DISPLAY. Answers 1, after printing Xvfb's log, when no display came up.
start_xvfb() {
    local bin="$1" dir="$2" screen="$3" pid_file="${4:-}" number=""
    : >"$dir/display"
    "$bin" -displayfd 8 -nolisten tcp -screen 0 "$screen" 8>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    [ -n "$pid_file" ] && echo "$xvfb_pid" >"$pid_file"
    # Up to a minute: a loaded machine may be slow to start it.
    for _ in $(seq 1 600); do
        if grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; then
            number="$(head -n1 "$dir/display")"
            break
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$number" ]; then
        cat "$dir/xvfb.log"
        return 1
    fi
    export DISPLAY=":$number"
}
