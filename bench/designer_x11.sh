#!/bin/bash
# The designer as a whole process on a private X display (Xvfb, no window
# manager), beside Qt Designer 6 on the same display where it is installed:
#
# - start-up to the main window shown (its window mapped), both programs in
#   turn, RUNS runs each after one run each that is not counted;
# - Open Project of the 10,000-control project to the first complete paint
#   of its shown frames, and the event loop's longest pause in the 2 s after
#   it (bench/designer_open, the designer in process, on this display);
# - resident memory with that project open (reopened at start-up through
#   config.ini), beside Qt Designer's with the equivalent form;
# - the designer's share of one core with that project open: idle, and
#   while xdotool moves the pointer (100 moves a second) over its design
#   window and over its main window.
#
#   bench/designer_x11.sh BUILD_DIR WORK_DIR      (run_bench.sh calls it)
#
# WORK_DIR holds n10000/bench.wfpr and bench.ui (bench/make_projects).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$1
WORK=$2
RUNS=${RUNS:-5}
QT_DESIGNER=${QT_DESIGNER:-/usr/lib/qt6/bin/designer}
SHOWN=$BUILD/bench/window_shown
QUORVEL=$BUILD/designer/quorvel
PROJECT=$WORK/n10000/bench.wfpr
FORM=$WORK/n10000/bench.ui

for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "designer_x11.sh: $tool is missing (scripts/setup.sh installs it): skipped"
        exit 0
    fi
done
peer=1
if [ ! -x "$QT_DESIGNER" ]; then
    echo "designer_x11.sh: Qt Designer ($QT_DESIGNER, Debian's designer-qt6) is missing: no ratios to it"
    peer=0
fi

. "$ROOT/tests/common/xvfb.sh"
tmp=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb "$(command -v Xvfb)" "$tmp" 1920x1200x24 || { echo "designer_x11.sh: Xvfb cannot start: skipped"; exit 0; }
export QT_QPA_PLATFORM=xcb
# Settings of both programs stay in this run's folder.
export XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# A working folder that sees the control library, with config.ini lines.
folder() {
    local dir=$tmp/work
    rm -rf "$dir"
    mkdir -p "$dir"
    ln -s "$ROOT/controls" "$dir/controls"
    printf '%s\r\n' "$@" >"$dir/config.ini"
    echo "$dir"
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print v <= l ? "ok" : "MISSED" }'; }

# CPU clock ticks (user + system) a process has used.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
resident() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# Waits, at most LIMIT seconds, until process PID uses under a tenth of a
# core for a whole second: the program has finished loading.
settle() {
    local pid=$1 limit=$2 hz before after
    hz=$(getconf CLK_TCK)
    for ((i = 0; i < limit; i++)); do
        before=$(ticks "$pid")
        sleep 1
        after=$(ticks "$pid")
        if [ $((after - before)) -lt $((hz / 10)) ]; then return 0; fi
    done
    echo "designer_x11.sh: process $pid still busy after $limit s" >&2
}
# Per cent of one core that PID uses over SECONDS while COMMAND runs (or idle).
share() {
    local pid=$1 seconds=$2
    shift 2
    local hz before after start end
    hz=$(getconf CLK_TCK)
    before=$(ticks "$pid")
    start=$(date +%s%N)
    if [ $# -gt 0 ]; then "$@"; else sleep "$seconds"; fi
    end=$(date +%s%N)
    after=$(ticks "$pid")
    awk -v t=$((after - before)) -v hz="$hz" -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", 100 * t / hz / ((b - a) / 1e9) }'
}
# xdotool moving the pointer to and fro inside a rectangle, 100 moves a
# second, for SECONDS.
wander() {
    local left=$1 top=$2 right=$3 bottom=$4 seconds=$5 args=() i x y n
    n=$((seconds * 100))
    for ((i = 0; i < n; i++)); do
        x=$((left + (i * 7) % (right - left)))
        y=$((top + (i * 5) % (bottom - top)))
        args+=(mousemove "$x" "$y" sleep 0.01)
    done
    xdotool "${args[@]}"
}
end_process() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.05; done
    kill -9 "$1" 2>/dev/null || true
}

echo "== The designer on a private X display ($(awk '{ print "load " $1 }' /proc/loadavg) at the start)"

# --- start-up
q_times="" d_times=""
for ((run = 0; run <= RUNS; run++)); do
    dir=$(folder "<NONE>" "")
    line=$(cd "$dir" && "$SHOWN" Quorvel 60 -- "$QUORVEL") || exit 1
    [ "$run" -gt 0 ] && q_times="$q_times ${line%% *}"
    if [ "$peer" = 1 ]; then
        line=$(cd "$tmp" && "$SHOWN" "Qt Designer" 60 -- "$QT_DESIGNER") || exit 1
        [ "$run" -gt 0 ] && d_times="$d_times ${line%% *}"
    fi
done
T_q=$(printf '%s\n' $q_times | median)
printf '%-52s %9.1f ms\n' "start-up to the main window shown, Quorvel" "$(awk -v s="$T_q" 'BEGIN { print s * 1000 }')"
if [ "$peer" = 1 ]; then
    T_d=$(printf '%s\n' $d_times | median)
    printf '%-52s %9.1f ms\n' "start-up to the main window shown, Qt Designer" "$(awk -v s="$T_d" 'BEGIN { print s * 1000 }')"
fi

# --- Open Project, in process on this display
opens=()
for ((run = 0; run < RUNS; run++)); do
    opens+=("$(cd "$tmp" && "$BUILD/bench/designer_open" "$PROJECT" "$ROOT/controls" 2>/dev/null)")
done
field() { printf '%s\n' "${opens[@]}" | awk -v k="$1" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }' | median; }
O_cmd=$(field command_s)
O_paint=$(field paint_s)
O_cpu=$(field paint_cpu_s)
O_stall=$(field stall_s)
printf '%-52s %9.1f ms\n' "Open Project, the command (10,000 controls)" "$(awk -v s="$O_cmd" 'BEGIN { print s * 1000 }')"
printf '%-52s %9.1f ms\n' "Open Project to the first paint of the shown frames" "$(awk -v s="$O_paint" 'BEGIN { print s * 1000 }')"
printf '%-52s %9.1f ms\n' "  processor time over it" "$(awk -v s="$O_cpu" 'BEGIN { print s * 1000 }')"
printf '%-52s %9.1f ms\n' "longest event-loop stall in the 2 s after" "$(awk -v s="$O_stall" 'BEGIN { print s * 1000 }')"

# --- memory and CPU with the project open
dir=$(folder "<NONE>" "$PROJECT")
line=$(cd "$dir" && "$SHOWN" "Quorvel- $PROJECT" 120 --keep -- "$QUORVEL") || exit 1
pid=${line##* }
settle "$pid" 60
M_q=$(resident "$pid")
C_idle=$(share "$pid" 5)
# The main frame's design window stands at 60, 40 (1000 x 720); the main
# window at 463, 75 (984 x 74).
C_design=$(share "$pid" 5 wander 120 100 1000 700 5)
C_main=$(share "$pid" 5 wander 480 85 1400 140 5)
end_process "$pid"
printf '%-52s %9.1f MiB\n' "resident memory, project open, Quorvel" "$M_q"
if [ "$peer" = 1 ]; then
    line=$(cd "$tmp" && "$SHOWN" "Qt Designer" 120 --keep -- "$QT_DESIGNER" "$FORM") || exit 1
    pid=${line##* }
    settle "$pid" 120
    M_d=$(resident "$pid")
    end_process "$pid"
    printf '%-52s %9.1f MiB\n' "resident memory, the same form, Qt Designer" "$M_d"
fi
printf '%-52s %9.1f %%\n' "CPU of one core, project open, idle" "$C_idle"
printf '%-52s %9.1f %%\n' "CPU, pointer moving over the design window" "$C_design"
printf '%-52s %9.1f %%\n' "CPU, pointer moving over the main window" "$C_main"

echo
echo "== Ratios and targets of the designer (load $(awk '{ print $1 }' /proc/loadavg) at the end)"
if [ "$peer" = 1 ]; then
    r=$(ratio "$T_q" "$T_d")
    printf '%-52s %6s  [<= 0.40]  %s\n' "start-up / Qt Designer's" "$r" "$(verdict "$r" 0.4)"
fi
printf '%-52s %6.3f  [<= 0.50]  %s\n' "Open Project to the first paint (s)" "$O_paint" "$(verdict "$O_paint" 0.5)"
printf '%-52s %6.3f  [<= 0.10]  %s\n' "longest stall after it (s)" "$O_stall" "$(verdict "$O_stall" 0.1)"
printf '%-52s %6.1f  [<= 200]   %s\n' "resident memory, project open (MiB)" "$M_q" "$(verdict "$M_q" 200)"
if [ "$peer" = 1 ]; then
    r=$(ratio "$M_q" "$M_d")
    printf '%-52s %6s  [<= 0.40]  %s\n' "resident memory / Qt Designer's" "$r" "$(verdict "$r" 0.4)"
fi
printf '%-52s %6.1f  [<= 10]    %s\n' "CPU % while the pointer moves, design window" "$C_design" "$(verdict "$C_design" 10)"
printf '%-52s %6.1f  [<= 10]    %s\n' "CPU % while the pointer moves, main window" "$C_main" "$(verdict "$C_main" 10)"
