# Sourced by the test scripts that need a private X display.
#
#   start_xvfb XVFB-BINARY TMP-DIR SCREEN [PID-FILE]
#   start_openbox DIR LOG
#
# Starts Xvfb on a display number it picks itself (written to fd 8), sets
# xvfb_pid (also into PID-FILE, when given, as soon as it runs) and exports
# DISPLAY. Answers 1, after printing Xvfb's log, when no display came up.
start_xvfb() {
    local bin="$1" dir="$2" screen="$3" pid_file="${4:-}" number=""
    : >"$dir/display"
    # -noreset: the server starts afresh whenever its last client goes, and
    # for that moment refuses new ones (a window manager started right after
    # a probe of the display failed to open it), and forgets the root's
    # properties.
    "$bin" -displayfd 8 -nolisten tcp -noreset -screen 0 "$screen" 8>"$dir/display" >"$dir/xvfb.log" 2>&1 &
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

# Starts openbox on $DISPLAY with the package's own settings (no user's
# configuration is read: its settings folder is DIR/xdg), its output
# appended to LOG, and sets wm_pid. Waits, up to a minute each, for the
# display to answer, for the window manager to name itself on the root and
# for it to run (wm_running).
# One that ended at once is started again.
# Answers 1 when none started.
start_openbox() {
    local dir="$1" log="$2" attempt
    mkdir -p "$dir/xdg"
    for _ in $(seq 1 600); do
        xprop -root >/dev/null 2>&1 && break
        sleep 0.1
    done
    for attempt in 1 2 3; do
        XDG_CONFIG_HOME="$dir/xdg" openbox --sm-disable >>"$log" 2>&1 </dev/null &
        wm_pid=$!
        for _ in $(seq 1 600); do
            if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
                wm_running
                return
            fi
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$wm_pid" 2>/dev/null && return 1
        echo "openbox ended at once (attempt $attempt)" >>"$log"
    done
    return 1
}

# A window manager that names itself on the root may still be starting: a
# window mapped then was left unmanaged, never shown (seen on a loaded
# machine). Its main loop runs once it has switched to another desktop and
# back at our request (asked again each second: one that came too early
# may be dropped). Answers 1 when it does not within a minute.
wm_running() {
    command -v xdotool >/dev/null || return 0
    local count="" target i
    for _ in $(seq 1 600); do
        count="$(xprop -root _NET_NUMBER_OF_DESKTOPS 2>/dev/null | grep -o '[0-9][0-9]*$')" && break
        sleep 0.1
    done
    [ "${count:-1}" -ge 2 ] || return 0
    for target in 1 0; do
        for i in $(seq 0 599); do
            xprop -root _NET_CURRENT_DESKTOP 2>/dev/null | grep -q "= $target\$" && continue 2
            [ $(( i % 10 )) -eq 0 ] && xdotool set_desktop "$target" 2>/dev/null
            sleep 0.1
        done
        return 1
    done
}
