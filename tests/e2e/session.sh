#!/bin/bash
# The whole designer used as a person would: the real binary on the private
# display of run_wine.sh --exec (no window manager, or the one --wm starts
# there), a fresh working folder holding the control library and no
# settings files (demoapp's also the map of mixed-case header names),
# xdotool for mouse and keys, a screenshot after every step.
#
#   session.sh --designer BIN --source DIR --checker DIR --out DIR [--wm openbox] RUN [-- CHECKS...]
#
# RUN is "session" (a newcomer's first project: a frame, two buttons, saved,
# exported, compiled, run, closed and reopened) or "demoapp" (the sample
# project opened, exported, compiled and run). OUT holds afterwards, kept
# whatever the result: steps.log (what each step found), designer.log (the
# designer's output), NN-step.png (the screen after each step) and the
# working folder. Every question box and modal window must show whole on
# the screen with no other window over it, and under a window manager the
# program that Run Program starts as well. CHECKS are the checker commands (tests/integration/checker)
# that the demoapp run's program must pass. Exit codes: 0 passed, 1 failed, 77 skipped because the
# cross tool chain is missing (run_wine.sh skips without Wine or Xvfb).
#
# A step that waits for a piece of the designer still being built is listed
# in PENDING with the piece it waits for: its failure is reported as
# expected, does not fail the run, and the later steps go on without what it
# would have made; once it passes, the run says so and the entry is to be
# removed.
set -u

designer="" source="" checker="" out="" run="" wm=""
while [ $# -gt 0 ]; do
    case "$1" in
        --designer) designer="$2"; shift 2 ;;
        --source) source="$2"; shift 2 ;;
        --checker) checker="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        --wm) wm="$2"; shift 2 ;;
        session|demoapp) run="$1"; shift ;;
        --) shift; break ;;
        *) echo "session.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
demoapp_checks=("$@")
if [ -z "$designer" ] || [ -z "$source" ] || [ -z "$checker" ] || [ -z "$out" ] || [ -z "$run" ]; then
    echo "session.sh: needs --designer, --source, --checker, --out and session or demoapp" >&2
    exit 2
fi
designer="$(cd "$(dirname "$designer")" && pwd)/$(basename "$designer")" || exit 2
source="$(cd "$source" && pwd)" && checker="$(cd "$checker" && pwd)" || exit 2
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] || { echo "session.sh: run it through run_wine.sh --exec" >&2; exit 2; }
command -v x86_64-w64-mingw32-g++ >/dev/null || { echo "SKIPPED: the cross tool chain (x86_64-w64-mingw32-g++) is not installed"; exit 77; }
case "$wm" in ''|openbox) ;; *) echo "session.sh: the only window manager it starts is openbox" >&2; exit 2 ;; esac
for tool in xdotool import convert xclip xprop xwininfo $wm; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

# Waiting pieces, by step number. Remove an entry once its step passes.
declare -A PENDING=()

rm -rf "$out"
mkdir -p "$out/work" || exit 1
out="$(cd "$out" && pwd)"
work="$out/work"
log="$out/steps.log"
# The newcomer's working folder holds the control library alone: its build
# takes the map of mixed-case header names that lies beside the designer.
# demoapp's brings its own copy of the map, which goes first.
cp -r "$source/controls" "$work/" || exit 1
if [ "$run" = demoapp ]; then
    mkdir -p "$work/toolchain" && cp -r "$source/toolchain/include" "$work/toolchain/" || exit 1
fi
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset QUORVEL_SOURCE_DIR

say() { echo "$*" | tee -a "$log"; }

# ------------------------------------------------------------ the designer

# The window manager, on the display before anything else shows; its own
# settings are the package's (no user's configuration is read).
. "$source/tests/common/xvfb.sh"
wm_pid=""
start_wm() {
    [ -n "$wm" ] || return 0
    start_openbox "$out" "$out/openbox.log" && return 0
    echo "FAILED: openbox did not start (see $out/openbox.log)"
    exit 1
}
stop_wm() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
    wm_pid=""
}

designer_pid=""
start_designer() {
    (cd "$work" && exec "$designer") >>"$out/designer.log" 2>&1 </dev/null &
    designer_pid=$!
    main_win=""
}
designer_runs() { [ -n "$designer_pid" ] && kill -0 "$designer_pid" 2>/dev/null; }
stop_designer() {
    if designer_runs; then
        kill "$designer_pid" 2>/dev/null
        wait "$designer_pid" 2>/dev/null
    fi
    designer_pid=""
}
trap 'stop_designer; stop_wm' EXIT

# until_ok SECONDS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails once SECONDS have passed.
until_ok() {
    local end=$(( $(date +%s%N) / 1000000 + $1 * 1000 )); shift
    while [ $(( $(date +%s%N) / 1000000 )) -lt "$end" ]; do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The designer's shown windows whose caption matches the extended regular
# expression: --all, or xdotool takes any window of that name, or any of the
# designer's, such as a program's window of the same caption or a leftover
# designer's.
designer_windows() { xdotool search --all --onlyvisible --pid "$designer_pid" --name "$1" 2>/dev/null; }
# The designer's shown top-level window whose caption matches (whole
# caption); the first one.
window_named() {
    local id
    [ -n "$designer_pid" ] || return 1
    for id in $(designer_windows "$1"); do
        if xdotool getwindowname "$id" 2>/dev/null | grep -Eqx "$1"; then echo "$id"; return 0; fi
    done
    return 1
}
# wait_window REGEX [SECONDS]: sets win to the window. The bounds of the
# waits are generous: they cost time only when a step fails, and a loaded
# machine may take long to show a window.
wait_window() {
    win=""
    local end=$(( $(date +%s) + ${2:-30} ))
    while :; do
        win="$(window_named "$1")" && return 0
        designer_runs || { why="the designer ended (see designer.log)"; return 1; }
        [ "$(date +%s)" -lt "$end" ] || break
        sleep 0.1
    done
    why="no window \"$1\" shown; shown:$(shown_windows)"
    return 1
}
window_gone() { ! window_named "$1" >/dev/null; }
shown_windows() {
    local id names=""
    for id in $(designer_windows .); do
        names="$names \"$(xdotool getwindowname "$id" 2>/dev/null)\""
    done
    echo "${names:- none}"
}
caption_of() { xdotool getwindowname "$1" 2>/dev/null; }
# caption_is TEXT WHEN [SECONDS]: the main window's caption is TEXT, or
# becomes it within SECONDS.
caption_is() {
    until_ok "${3:-30}" caption_now "$1" "$2"
}
caption_now() {
    main_window 1 || return 1
    local caption; caption="$(caption_of "$win")"
    [ "$caption" = "$1" ] || { why="caption \"$caption\" $2, not \"$1\""; return 1; }
}

# Keyboard focus to a window: asked of the window manager, as a click on it
# would; without one the X focus is set directly. Keys are sent only once
# the window has it.
focus() {
    until_ok 30 take_focus "$1" || { why="\"$(caption_of "$1")\" does not take the keyboard"; return 1; }
}
take_focus() {
    if [ -n "$wm" ]; then
        timeout 5 xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
    else
        xdotool windowraise "$1" windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1" 2>/dev/null
    fi
    until_ok 2 has_keyboard "$1"
}
# The window has the keyboard: the active one under a window manager, the
# X focus without one.
has_keyboard() {
    if [ -n "$wm" ]; then [ "$(xdotool getactivewindow 2>/dev/null)" = "$(( $1 ))" ]; else [ "$(xdotool getwindowfocus 2>/dev/null)" = "$(( $1 ))" ]; fi
}

# The shown top-level windows from the bottom of the stacking order to the
# top: the window manager's list, or the root window's children.
stacking() {
    if [ -n "$wm" ]; then
        xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*'
        return
    fi
    local id shown
    shown=" $(xdotool search --onlyvisible --name . 2>/dev/null | tr '\n' ' ') "
    # xwininfo names them from the top down.
    for id in $(xwininfo -root -children | grep -o '^ *0x[0-9a-f]*' | tac); do
        [[ "$shown" == *" $(( id )) "* ]] && echo "$id"
    done
}
# A window that a window manager stacks (menus and tooltips it leaves alone).
stacked() { [ -n "$wm" ] || xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: no'; }
# outer_rect ID: sets rx ry rw rh to the window with its decoration.
outer_rect() {
    window_origin "$1"
    local l=0 r=0 t=0 b=0
    if [ -n "$wm" ]; then
        read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9][0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d ,)
    fi
    rx=$(( wx - ${l:-0} )) ry=$(( wy - ${t:-0} )) rw=$(( ww + ${l:-0} + ${r:-0} )) rh=$(( wh + ${t:-0} + ${b:-0} ))
}
# on_screen ID WHAT: the window with its decoration lies on the screen;
# sets x1 y1 x2 y2 to its corners.
on_screen() {
    local sw sh
    read -r sw sh < <(xdotool getdisplaygeometry)
    outer_rect "$1"
    x1=$rx y1=$ry x2=$(( rx + rw )) y2=$(( ry + rh ))
    [ "$x1" -ge 0 ] && [ "$y1" -ge 0 ] && [ "$x2" -le "$sw" ] && [ "$y2" -le "$sh" ] ||
        { why="$2 lies off the screen at ${rw}x${rh}+${rx}+${ry}"; return 1; }
}
# fully_visible ID WHAT: the window lies on the screen and no window stacked
# above it covers any of it.
fully_visible() {
    on_screen "$1" "$2" || return 1
    local id=$(( $1 )) above="" w
    for w in $(stacking); do
        if [ -n "$above" ]; then
            stacked "$w" || continue
            outer_rect "$w"
            if [ "$rx" -lt "$x2" ] && [ $(( rx + rw )) -gt "$x1" ] && [ "$ry" -lt "$y2" ] && [ $(( ry + rh )) -gt "$y1" ]; then
                why="$2 lies under \"$(caption_of "$w")\" (${rw}x${rh}+${rx}+${ry})"
                return 1
            fi
        elif [ $(( w )) -eq "$id" ]; then
            above=1
        fi
    done
    [ -n "$above" ] || { why="$2 is not in the stacking order"; return 1; }
}
# whole_on_top ID WHAT: the window lies on the screen at the top of the
# stacking order.
whole_on_top() {
    on_screen "$1" "$2" || return 1
    local w
    for w in $(stacking | tac); do
        stacked "$w" || continue
        [ $(( w )) -eq $(( $1 )) ] && return 0
        why="$2 is not the top of the stacking order (\"$(caption_of "$w")\" is)"
        return 1
    done
    why="$2 is not in the stacking order"
    return 1
}
# on_top CAPTION: the window just found (win) is on top and shows whole; its
# screenshot.
on_top() {
    until_ok 30 whole_on_top "$win" "the window \"$1\"" || return 1
    shot "shown-$(echo "$1" | tr -c "a-zA-Z0-9\n" - | tr -s -)"
}
# tab_by N: the focus N widgets on (Tab), or back (Shift+Tab) when N < 0.
tab_by() {
    local n="$1" key=Tab presses=()
    [ "$n" -lt 0 ] && key=shift+Tab n=$(( -n ))
    while [ "$n" -gt 0 ]; do presses+=("$key"); n=$(( n - 1 )); done
    [ ${#presses[@]} -eq 0 ] || keys "${presses[@]}"
}
keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.2; }
type_text() { xdotool type --clearmodifiers --delay 15 -- "$1"; sleep 0.2; }

# The main window: the first window of that caption after the start (the
# designer's message boxes carry its name too).
main_win=""
main_window() {
    if [ -n "$main_win" ] && designer_windows . | grep -qx "$main_win"; then
        win="$main_win"
        return 0
    fi
    wait_window 'Quorvel( - .*|- .*)?' "${1:-30}" && main_win="$win"
}

# menu LETTER N: the main window's menu opened by its access letter, then the
# Nth item (1 = first) taken with the arrow keys and Return. A title without
# an access letter is reached from File with the Right key: menu f+RIGHTS N.
menu() {
    main_window || return 1
    focus "$win" || return 1
    local title="$1" item="$2" rights=0
    case "$title" in *+*) rights="${title#*+}"; title="${title%+*}" ;; esac
    keys "alt+$title"
    local moves=()
    for _ in $(seq 1 "$rights"); do moves+=(Right); done
    for _ in $(seq 2 "$item"); do moves+=(Down); done
    keys "${moves[@]}" Return
}

# answer CAPTION KEY: waits for the question box with that caption and
# answers it (alt+y Yes, alt+n No, Return, Escape).
answer() {
    wait_window "$1" || return 1
    on_top "$1" || return 1
    focus "$win" || return 1
    keys "$2"
    until_ok 30 window_gone "$1" || { why="the box \"$1\" stays open"; return 1; }
}

# in_dialog CAPTION TEXT: types TEXT into the dialog (its focused field, all
# of it replaced) and presses Return.
in_dialog() {
    wait_window "$1" || return 1
    on_top "$1" || return 1
    focus "$win" || return 1
    keys ctrl+a
    [ -n "$2" ] && type_text "$2"
    keys Return
    until_ok 30 window_gone "$1" || { why="the dialog \"$1\" stays open: $(shown_windows)"; return 1; }
}

# Mouse in a window's coordinates.
# (xdotool counts a window manager's frame in twice, xwininfo does not).
window_origin() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "wx=" $4 } /Absolute upper-left Y/ { print "wy=" $4 }
        /^ *Width:/ { print "ww=" $2 } /^ *Height:/ { print "wh=" $2 }')"
}
# pointer_to X Y: the pointer there (xdotool's --sync would wait for a move
# that never comes when it is there already).
pointer_to() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" -eq "$1" ] && [ "$Y" -eq "$2" ] || xdotool mousemove --sync "$1" "$2"
}
click_at() { window_origin "$1"; pointer_to $(( wx + $2 )) $(( wy + $3 )); xdotool click "${4:-1}"; sleep 0.2; }
double_click_at() { window_origin "$1"; pointer_to $(( wx + $2 )) $(( wy + $3 )); xdotool click --repeat 2 --delay 80 1; sleep 0.2; }
drag() {
    window_origin "$1"
    pointer_to $(( wx + $2 )) $(( wy + $3 ))
    xdotool mousedown 1
    local i
    for i in 1 2 3 4; do
        pointer_to $(( wx + $2 + ($4 - $2) * i / 4 )) $(( wy + $3 + ($5 - $3) * i / 4 ))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

# The colour (RRGGBB) of a screen pixel.
pixel() {
    import -window root -crop "1x1+$1+$2" txt:- 2>/dev/null | grep -o '#[0-9A-F]\{6\}' | head -n1 | tr -d '#'
}

# ------------------------------------------------------------ steps

shot_number=0
shot() {
    shot_number=$(( shot_number + 1 ))
    import -window root "$(printf '%s/%02d-%s.png' "$out" "$shot_number" "$1")" 2>/dev/null
}

status=0 stopped=""
declare -A xfailed=()
# step N NAME FUNCTION: runs the step unless an earlier one stopped the run.
# FUNCTION answers 0 passed, 2 skipped (it needs what an expected failure
# did not make), else failed, with the reason in why.
step() {
    local n="$1" name="$2" fn="$3"
    if [ -n "$stopped" ]; then
        say "SKIP  step $n $name (after $stopped)"
        return
    fi
    why=""
    local began=$SECONDS
    "$fn"
    local rc=$?
    local took="($(( SECONDS - began )) s)"
    if [ "$rc" -eq 0 ]; then
        say "PASS  step $n $name $took"
        [ -n "${PENDING[$n]:-}" ] && say "      step $n passes now: take it out of PENDING (${PENDING[$n]})"
    elif [ "$rc" -eq 2 ]; then
        say "SKIP  step $n $name $took: $why"
        xfailed[$n]=1
    elif [ -n "${PENDING[$n]:-}" ]; then
        say "XFAIL step $n $name $took: $why"
        say "      expected: waits for ${PENDING[$n]}"
        xfailed[$n]=1
    else
        say "FAIL  step $n $name $took: $why"
        status=1
        stopped="the failure of step $n"
    fi
    shot "$(echo "$name" | tr -c "a-zA-Z0-9\n" - | tr -s -)"
}

# ---- the parts both runs share

project_dir="$out/project"
mkdir -p "$project_dir"

check_started() {
    start_designer
    caption_is "Quorvel" "at start" 60 || return 1
    until_ok 30 test -f "$work/config.ini" || { why="no config.ini in the working folder"; return 1; }
    [ -s "$work/config.ini" ] && { why="config.ini is not empty: $(od -c "$work/config.ini" | head -n3)"; return 1; }
    wait_window 'Editor' || return 1
    wait_window 'Compiler Messages'
}

export_all() {
    menu p 5 || return 1
    answer 'Export All Code' alt+y || return 1
    local f
    for f in main.cpp WinFrames.h wfCallbacks.h resources.rc; do
        until_ok 30 test -f "$project_dir/$f" || { why="Export All Code wrote no $f"; return 1; }
    done
}

set_main_file() {
    menu s 3 || return 1
    in_dialog 'Open' "$project_dir/main.cpp" || return 1
}

# The editor's toolbar by its place in the focus chain: Open File, Add File,
# Remove from editor, Save, Save all, Configuration, Compile Project, Run
# Program, WinApi Help, the search field, find, the replacement field,
# Replace all. Its first activation gives the first one the focus; Tab goes
# on from the one used last.
editor_at=1
editor_to() {
    wait_window 'Editor' || return 1
    focus "$win" || return 1
    tab_by $(( $1 - editor_at ))
    editor_at="$1"
}
editor_command() { editor_to "$1" && keys space; }
# editor_field N TEXT: the field takes TEXT in place of its own.
editor_field() { editor_to "$1" && keys ctrl+a && type_text "$2"; }

# Configuration's modal "Compiler settings" (closed by Escape, nothing
# saved), then Compile Project.
compile_project() {
    menu f+6 1 || return 1
    wait_window 'Editor' || { why="View > Editor shows no editor: $why"; return 1; }
    editor_command 6 || return 1
    wait_window 'Compiler settings' || return 1
    on_top 'Compiler settings' || return 1
    focus "$win" || return 1
    keys Escape
    until_ok 30 window_gone 'Compiler settings' || { why="Escape leaves \"Compiler settings\" open"; return 1; }
    local exe="$project_dir/Exe/$1.exe"
    rm -f "$exe"
    editor_command 7 || return 1
    until_ok 240 build_done "$exe" || { why="no $exe after four minutes"; return 1; }
    messages_end_with '----------Compiling Completed----------' || return 1
    [ -s "$exe" ] || { why="the build made no $exe: $(grep 'error\|exited with code\|crashed' <<<"$copied" | head -n3)"; return 1; }
    # A build that did its work reads as one: no tool said to have failed.
    ! grep -q 'exited with code\|crashed' <<<"$copied" ||
        { why="a successful build's messages say a tool failed: $(grep 'exited with code\|crashed' <<<"$copied")"; return 1; }
}
# Built once the designer has no child left and the program is there, or
# the messages say that a tool failed.
build_done() {
    [ -z "$(cat /proc/"$designer_pid"/task/*/children 2>/dev/null | tr -d ' \n')" ] || return 1
    [ -s "$1" ] && return 0
    messages_text && grep -q 'exited with code\|crashed' <<<"$copied"
}

# The clipboard is read only once what was sent has replaced a mark put
# there before: copied holds it then.
clipboard_mark() {
    clip_mark="quorvel-e2e-mark-$RANDOM$RANDOM"
    printf '%s' "$clip_mark" | xclip -selection clipboard -i >/dev/null 2>&1
}
clipboard_changed() { copied="$(xclip -o -selection clipboard 2>/dev/null)" && [ "$copied" != "$clip_mark" ]; }
# copied_by WHAT COMMAND...: COMMAND copies something; copied holds it.
copied_by() {
    local what="$1"; shift
    clipboard_mark
    "$@" || return 1
    until_ok 30 clipboard_changed || { why="$what put nothing on the clipboard"; return 1; }
    copied="$(tr -d '\r' <<<"$copied")"
}
# Copy All from the compiler messages' context menu.
copy_all_messages() {
    wait_window 'Compiler Messages' || return 1
    window_origin "$win"
    click_at "$win" $(( ww / 2 )) $(( wh / 2 )) 3
    keys Down Down Return
}
messages_text() { copied_by "Copy All of the compiler messages" copy_all_messages; }
# messages_end_with LINE: the messages end with LINE, or do so soon.
messages_end_with() { until_ok 60 messages_last_is "$1"; }
messages_last_is() {
    messages_text || return 1
    local last; last="$(sed '/^$/d' <<<"$copied" | tail -n1)"
    [ "$last" = "$1" ] || { why="the messages end with \"$last\", not \"$1\""; return 1; }
}

# The program that Run Program started, looked at by our checker; the
# first two words are the checker's "wait CLASS". Under a window manager the
# program's window (found by the checker's "title TEXT"), which stands
# where the frame's design window does, must not be held under it.
checker_run() {
    (cd "$checker" && exec timeout 120 wine "$checker/checker.exe" --timeout 20000 "$@") >>"$out/checker.log" 2>&1 </dev/null
}
run_and_check() {
    shown_before_run=" $(xdotool search --onlyvisible --name . 2>/dev/null | tr '\n' ' ') "
    editor_command 8 || return 1
    : >"$out/checker.log"
    if [ -n "$wm" ]; then
        checker_run "$1" "$2" || { cat "$out/checker.log" >>"$log"; why="the program shows no window $2"; return 1; }
        local args=("$@") i title=""
        for (( i = 0; i + 1 < ${#args[@]}; i++ )); do [ "${args[i]}" = title ] && { title="${args[i+1]}"; break; }; done
        until_ok 30 program_window "$title" || { why="no window \"$title\" of the program on the display"; return 1; }
        until_ok 30 fully_visible "$win" "the program's window" || return 1
        shot "program-shown"
    fi
    checker_run "$@"
    local rc=$?
    cat "$out/checker.log" >>"$log"
    [ "$rc" -eq 0 ] || { why="the checker found faults (rc $rc, see steps.log)"; return 1; }
}
# program_window CAPTION: sets win to the shown window of that caption that
# is not the designer's and was not there before Run Program (a leftover
# program is never taken for it).
program_window() {
    local id
    win=""
    for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
        [ "$(xdotool getwindowpid "$id" 2>/dev/null)" = "$designer_pid" ] && continue
        [[ "$shown_before_run" == *" $id "* ]] && continue
        win="$id"
        return 0
    done
    return 1
}

close_designer() {
    menu f 7 || return 1
    answer 'Close Program' alt+y || return 1
    answer 'Close Project \?' alt+y || return 1
    until_ok 30 eval '! designer_runs' || { why="the designer still runs after closing"; return 1; }
    wait "$designer_pid"; local rc=$?
    designer_pid=""
    [ "$rc" -eq 0 ] || { why="the designer ended with exit code $rc"; return 1; }
}

# ---- the newcomer's session

project="$project_dir/first.wfpr"
project_name="FirstProgram"
# Wine leaves its windows to a window manager only when told so (the prefix
# of the tests has it manage them itself); the program of the run under one
# is told so by its own name.
if [ -n "$wm" ]; then
    project_name="FirstProgramManaged"
    timeout 120 wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$project_name.exe\\X11 Driver" /v Managed /d Y /f \
        >>"$out/designer.log" 2>&1 </dev/null || { echo "FAILED: wine reg add"; exit 1; }
fi
b1x=40 b1y=30 b2x=160 b2y=40 b2w=75

s1() { check_started; }
s2() {
    menu r 1 || return 1
    in_dialog 'Frame Name' '' || return 1
    wait_window 'Frame0' || return 1
    frame_win="$win"
}
# The palette's Button. The designer orders pages and buttons by name,
# letter case ignored; its first activation gives the page tabs the focus and
# Tab goes on from the button pressed last.
by_name() { awk '{ print tolower($0) "\t" $0 }' | LC_ALL=C sort | cut -f2; }
palette_at=0
pick_button_tool() {
    main_window || return 1
    focus "$win" || return 1
    local page index
    page="$(find "$work/controls" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | by_name | grep -nx Standard | cut -d: -f1)"
    index="$(cd "$work/controls/Standard" && find . -iname '*.xml' | sed 's|^\./||' | by_name | grep -nx Button.xml | cut -d: -f1)"
    [ -n "$page" ] && [ -n "$index" ] || { why="no Standard/Button.xml in the library"; return 1; }
    if [ "$palette_at" -eq 0 ]; then
        for _ in $(seq 2 "$page"); do keys ctrl+Tab; done
    fi
    tab_by $(( index - palette_at ))
    palette_at="$index"
    keys space
}
s3() {
    pick_button_tool || return 1
    drag "$frame_win" $b1x $b1y $(( b1x + 80 )) $(( b1y + 30 ))
    pick_button_tool || return 1
    click_at "$frame_win" $b2x $b2y
    # The design window shows the button once the designer has painted it.
    until_ok 30 first_face_is E1E1E1 ||
        { why="the first button's face shows #$(first_face), not #E1E1E1"; return 1; }
}
first_face() { window_origin "$frame_win"; pixel $(( wx + b1x + 4 )) $(( wy + b1y + 4 )); }
first_face_is() { [ "$(first_face)" = "$1" ]; }
# The property sheet's last rows are the button's variables: Caption, then
# Style.
set_caption() {
    click_at "$frame_win" "$1" "$2" || return 1
    menu c 1 || return 1
    wait_window 'Properties' || return 1
    # A window shown just now takes the focus only once it is mapped.
    focus "$win" || return 1
    # A click in the key column gives the sheet the keyboard, as it would a
    # person; Right opens a value's editor, Escape leaves it for the rows.
    click_at "$win" 30 60 || return 1
    keys Right Escape ctrl+End Up
    keys ctrl+a
    type_text "$3"
    shot "caption-$3-typed"
    keys Return
}
# The width of the dark (text) pixels inside a rectangle of the screen.
text_width() {
    import -window root -crop "$3x$4+$1+$2" +repage png:- 2>/dev/null |
        convert png:- -threshold 40% -negate -trim -format '%w %@' info: 2>/dev/null |
        awk '{ if ($2 ~ /^0x0/) print 0; else print $1 }'
}
s4() {
    menu p 1 || return 1
    in_dialog 'WinFrameProject[0-9]+' "$project_name" || return 1
    [ -n "${xfailed[3]:-}" ] && { why="no buttons to give captions (step 3)"; return 2; }
    set_caption $(( b1x + 10 )) $(( b1y + 10 )) OK || return 1
    set_caption $(( b2x + 10 )) $(( b2y + 10 )) Cancel || return 1
    # The first button now reads "OK", narrower than the definition's
    # "Button", once the designer has painted it.
    until_ok 30 first_caption_is_ok ||
        { why="the first button's caption is $(first_caption_width) px wide, not that of \"OK\""; return 1; }
}
first_caption_width() {
    window_origin "$frame_win"
    local width; width="$(text_width $(( wx + b1x + 3 )) $(( wy + b1y + 3 )) 74 24)"
    echo "${width:-?}"
}
first_caption_is_ok() { local w; w="$(first_caption_width)"; [ "$w" != "?" ] && [ "$w" -gt 4 ] && [ "$w" -lt 24 ]; }
holds_captions() { grep -q '"OK"' "$project" && grep -q '"Cancel"' "$project"; }
s5() {
    menu f 4 || return 1
    in_dialog 'Save As' "$project" || return 1
    answer 'Save all' alt+y || return 1
    caption_is "Quorvel - $project" "after saving" || return 1
    until_ok 30 test -s "$project" || { why="no project file $project"; return 1; }
    if [ -z "${xfailed[4]:-}" ]; then
        until_ok 30 holds_captions || { why="the saved project holds no captions OK and Cancel"; return 1; }
    fi
    export_all || return 1
    set_main_file
}
s6() { compile_project "$project_name"; }
# What the program shows follows from the steps that passed: without the
# drawing (step 3) no buttons, without the property sheet (step 4) the
# definition's caption "Button".
s7() {
    local fw fh children=(children frame 0) one=OK two=Cancel
    fw="$(grep -o '<frame name = "Frame0"[^>]*' "$project" | grep -o 'width = "[0-9]*"' | grep -o '[0-9]*')"
    fh="$(grep -o '<frame name = "Frame0"[^>]*' "$project" | grep -o 'height = "[0-9]*"' | grep -o '[0-9]*')"
    [ -n "${xfailed[4]:-}" ] && one=Button two=Button
    [ -z "${xfailed[3]:-}" ] && children=(children frame 2
        child 300 Button "$one" $b1x $b1y 80 30 child 301 Button "$two" $b2x $b2y 75 25)
    run_and_check wait Frame0Win dump title Frame0 client "$fw" "$fh" "${children[@]}" close exit-code 0
}
# The tool windows stand apart on the screen, a window shown again comes to
# the front, the frames tree raises a frame's design window, and Escape
# closes the lists.
# selected_row WIN X [RRGGBB]: the middle (hy) of the rows of the window's
# column X painted in that colour, or else in a selection blue, from the
# screen.
selected_row() {
    window_origin "$1"
    hy="$(import -window root -crop "1x$wh+$(( wx + $2 ))+$wy" -depth 8 txt:- 2>/dev/null | awk -F'[,:() ]+' -v want="#${3:-}" '
        NR > 1 && (want == "#" ? $5 > $3 + 60 && $5 > 150 : index($0, want) > 0) { if (first == "") first = $2; last = $2 }
        END { if (first != "") print int((first + last) / 2) }')"
    [ -n "$hy" ] || { why="no selected row in \"$(caption_of "$1")\""; return 1; }
}
# selected_above WIN X Y: the selected row of the window's column X lies
# above Y.
selected_above() {
    selected_row "$1" "$2" && [ "$hy" -lt "$3" ] || { why="${why:-the selection stays at y $hy}"; return 1; }
}
# area_sum WIN X Y W H: a digest of what the screen shows in that rectangle
# of the window; area_changed ... DIGEST: it shows something else now.
area_sum() {
    window_origin "$1"
    import -window root -crop "$4x$5+$(( wx + $2 ))+$(( wy + $3 ))" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
area_changed() { [ "$(area_sum "$1" "$2" "$3" "$4" "$5")" != "$6" ]; }
# stacked_above A B: window A lies above window B.
stacked_above() {
    local a=$(( $1 )) b=$(( $2 )) w seen=""
    for w in $(stacking); do
        [ $(( w )) -eq "$b" ] && seen=1
        [ $(( w )) -eq "$a" ] && { [ -n "$seen" ]; return; }
    done
    return 1
}
# apart A B...: the windows lie whole on the screen and none overlaps another.
apart() {
    local i j ids=("$@") r=()
    for i in "${!ids[@]}"; do
        on_screen "${ids[i]}" "\"$(caption_of "${ids[i]}")\"" || return 1
        r[i]="$x1 $y1 $x2 $y2"
    done
    for i in "${!ids[@]}"; do
        for (( j = i + 1; j < ${#ids[@]}; j++ )); do
            read -r ax1 ay1 ax2 ay2 <<<"${r[i]}"
            read -r bx1 by1 bx2 by2 <<<"${r[j]}"
            if [ "$ax1" -lt "$bx2" ] && [ "$bx1" -lt "$ax2" ] && [ "$ay1" -lt "$by2" ] && [ "$by1" -lt "$ay2" ]; then
                why="\"$(caption_of "${ids[i]}")\" ($ax1,$ay1-$ax2,$ay2) overlaps \"$(caption_of "${ids[j]}")\" ($bx1,$by1-$bx2,$by2)"
                return 1
            fi
        done
    done
}
tool_windows() {
    [ -n "${xfailed[3]:-}" ] && { why="no control for the property sheet (step 3)"; return 2; }
    wait_window 'Properties' || return 1
    local props="$win" frames menus functions editor design
    # Extra Functions: the "..." of the selected button's Funcs row, above
    # its two variables.
    # The Caption row is selected (step 4), below Funcs: the row is taken
    # once the selection has moved above it, where only the keys' last Up
    # puts it.
    focus "$props" || return 1
    until_ok 30 selected_row "$props" 200 || { why="the Caption row of step 4 shows no selection: $why"; return 1; }
    local caption_y="$hy"
    keys ctrl+End Up Up Escape
    until_ok 30 selected_above "$props" 200 "$caption_y" || return 1
    # A click on the selected cell opens its editor, whose "..." ends the
    # row at the sheet's right edge (left of the scroll bar); a second one,
    # once the editor shows, presses it (later than a double click, since
    # the editor opens only after the double-click time).
    window_origin "$props"
    local dots_x=$(( ww - 30 )) before
    before="$(area_sum "$props" $(( dots_x - 8 )) $(( hy - 5 )) 16 10)"
    click_at "$props" "$dots_x" "$hy"
    until_ok 30 area_changed "$props" $(( dots_x - 8 )) $(( hy - 5 )) 16 10 "$before" ||
        { why="a click on the selected Funcs cell opens no editor"; return 1; }
    click_at "$props" "$dots_x" "$hy"
    wait_window 'Extra Functions' || { why="the Funcs row's \"...\" shows no Extra Functions"; return 1; }
    functions="$win"
    menu r 4 || return 1
    wait_window 'Frame List' || return 1
    frames="$win"
    menu p 3 || return 1
    wait_window 'Available Menus' || return 1
    menus="$win"
    until_ok 30 apart "$props" "$functions" "$frames" "$menus" || return 1
    shot "tool-windows-shown"
    # Under the editor, a design window comes back with a double click on its
    # node, and Show Properties brings its window to the front.
    wait_window 'Editor' || return 1
    editor="$win"
    wait_window 'Frame0' || return 1
    design="$win"
    if [ -z "$wm" ]; then
        xdotool windowraise "$editor"
        until_ok 30 stacked_above "$editor" "$design" || { why="the editor does not go over the design window"; return 1; }
        until_ok 30 stacked_above "$editor" "$props" || { why="the editor does not go over the property sheet"; return 1; }
    fi
    double_click_at "$frames" 40 10
    until_ok 30 stacked_above "$design" "$editor" || { why="the double-clicked frame node leaves its design window under the editor"; return 1; }
    until_ok 30 fully_visible "$design" "the design window" || return 1
    menu c 1 || return 1
    until_ok 30 stacked_above "$props" "$editor" || { why="Show Properties leaves the property sheet under the editor"; return 1; }
    local list
    for list in 'Extra Functions' 'Frame List' 'Available Menus'; do
        wait_window "$list" || return 1
        focus "$win" || return 1
        keys Escape
        until_ok 30 window_gone "$list" || { why="Escape leaves \"$list\" open"; return 1; }
    done
}
# A line of main.cpp, opened in the editor, made wrong (Replace all) and
# saved, the project compiled: a double click on the error's message brings the editor
# to the front with the keyboard and the caret on the error's line and
# column, where a typed letter lands.
# Built once no compiler runs and the messages end with the completion line
# after the given text.
build_failed_with() {
    [ -z "$(cat /proc/"$designer_pid"/task/*/children 2>/dev/null | tr -d ' \n')" ] || return 1
    messages_text || return 1
    grep -qF -- "$1" <<<"$copied" && [ "$(sed '/^$/d' <<<"$copied" | tail -n1)" = '----------Compiling Completed----------' ]
}
# select_message WIN ROW: the ROWth message selected with the keys (Home,
# then Down), as seen on the screen; hy is its middle. Each key is sent once
# the screen shows the one before it (the selection moved or the list
# scrolled), so no selection from before the keys is taken for it.
select_message() {
    focus "$1" || return 1
    keys Home
    until_ok 30 selected_near_top "$1" || return 1
    local n screen
    window_origin "$1"
    for (( n = 2; n <= $2; n++ )); do
        screen="$(area_sum "$1" 0 0 "$ww" "$wh")"
        keys Down
        until_ok 30 area_changed "$1" 0 0 "$ww" "$wh" "$screen" || { why="Down to message $n changes nothing on the screen"; return 1; }
    done
    until_ok 30 selected_message "$1"
}
selected_message() { selected_row "$1" 40 808080; }
selected_near_top() { selected_message "$1" && [ "$hy" -lt 25 ] || { why="${why:-the first message is not selected}"; return 1; }; }
type_and_copy_line() { type_text 'Q'; keys Home shift+End ctrl+c; }
message_jump() {
    [ -n "${xfailed[7]:-}" ] && { why="nothing compiled (step 7)"; return 2; }
    local main="$project_dir/main.cpp" line col at
    line="$(grep -n 'MSG messages ;' "$main" | head -n1 | cut -d: -f1)"
    [ -n "$line" ] || { why="main.cpp holds no \"MSG messages ;\""; return 1; }
    at="$(sed -n "${line}p" "$main" | awk '{ print index($0, "messages ;") }')"
    col=$(( at + 11 ))   # of "oops" in "messages = oops;"
    editor_command 1 || return 1
    in_dialog 'Open' "$main" || return 1
    editor_field 10 'messages ;' || return 1
    editor_field 12 'messages = oops;' || return 1
    editor_command 13 || return 1
    answer 'Replace' alt+y || return 1
    editor_command 4 || return 1
    until_ok 30 grep -q 'messages = oops;' "$main" || { why="Save wrote no changed main.cpp"; return 1; }
    editor_command 7 || return 1
    local place="main.cpp:$line:$col: error"
    until_ok 120 build_failed_with "$place" || { why="no message \"$place\" after the build"; return 1; }
    local row
    messages_text || return 1
    row="$(grep -nF -- "$place" <<<"$copied" | head -n1 | cut -d: -f1)"
    wait_window 'Compiler Messages' || return 1
    local messages="$win"
    wait_window 'Editor' || return 1
    local editor="$win"
    select_message "$messages" "$row" || return 1
    double_click_at "$messages" 40 "$hy"
    until_ok 30 has_keyboard "$editor" || { why="the editor has not the keyboard after the double click"; return 1; }
    copied_by "Ctrl+C in the editor" type_and_copy_line || return 1
    local got="$copied" want
    want="$(sed -n "${line}p" "$main" | tr -d '\r')"
    want="${want:0:$(( col - 1 ))}Q${want:$(( col - 1 ))}"
    keys Escape ctrl+z
    [ "$(echo $got)" = "$(echo $want)" ] || { why="the typed letter made line $line \"$got\", not \"$want\""; return 1; }
}
# ---- keys, boxes and choosers among several windows

# activate WIN: the design window made the active one as a person does:
# under a window manager a click on its title bar, without one the keyboard
# given to it.
activate() {
    if [ -n "$wm" ]; then
        outer_rect "$1"
        local top
        read -r _ _ top _ < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -o '[0-9][0-9]*, [0-9]*, [0-9]*, [0-9]*' | tr -d ,)
        [ "${top:-0}" -gt 0 ] || { why="\"$(caption_of "$1")\" has no title bar"; return 1; }
        pointer_to $(( rx + rw / 2 )) $(( ry + top / 2 ))
        xdotool click 1
        until_ok 30 has_keyboard "$1" || { why="a click on the title bar of \"$(caption_of "$1")\" leaves it inactive"; return 1; }
    else
        focus "$1"
    fi
}
# window_sum WIN / window_unchanged WIN DIGEST: what the window shows.
window_sum() { window_origin "$1"; area_sum "$1" 0 0 "$ww" "$wh"; }
window_unchanged() { [ "$(window_sum "$1")" = "$2" ]; }
# Everything sent before has been handled once a window opened by a later
# command shows: the Frame List, opened and closed again.
handled_so_far() {
    menu r 4 || return 1
    wait_window 'Frame List' || return 1
    focus "$win" || return 1
    keys Escape
    until_ok 30 window_gone 'Frame List' || { why="Escape leaves \"Frame List\" open"; return 1; }
}
# A button drawn on a second frame and selected there; a click on the first
# frame's title bar makes that one active: Delete and the arrows then act on
# the first frame's selection (none), and the second frame's button stays
# where it is until its own window is active again.
keys_on_the_active_window() {
    menu r 1 || return 1
    in_dialog 'Frame Name' '' || return 1
    wait_window 'Frame1' || return 1
    local second="$win" first
    wait_window 'Frame0' || return 1
    first="$win"
    # Apart from the first frame and the tool windows.
    xdotool windowmove "$second" 1180 640
    until_ok 30 fully_visible "$second" "the window \"Frame1\"" || return 1
    pick_button_tool || return 1
    click_at "$second" 40 40
    until_ok 30 face_at "$second" 44 44 E1E1E1 || { why="no button drawn on Frame1"; return 1; }
    # A click on it selects it: its handles show.
    local drawn; drawn="$(window_sum "$second")"
    click_at "$second" 50 50
    until_ok 30 eval '! window_unchanged "$second" "$drawn"' || { why="a click on Frame1's button shows no handles"; return 1; }
    activate "$first" || return 1
    local was_first was_second
    was_first="$(window_sum "$first")" was_second="$(window_sum "$second")"
    keys Right Right Right Down Delete
    handled_so_far || return 1
    window_unchanged "$second" "$was_second" ||
        { why="keys typed on Frame0 changed Frame1 (its button moved or was deleted)"; return 1; }
    window_unchanged "$first" "$was_first" || { why="keys typed on Frame0 with nothing selected there changed it"; return 1; }
    shot "keys-on-Frame0"
    activate "$second" || return 1
    keys Delete
    until_ok 30 face_gone "$second" 44 44 || { why="Delete on Frame1 leaves its selected button"; return 1; }
}
face_at() { window_origin "$1"; [ "$(pixel $(( wx + $2 )) $(( wy + $3 )))" = "$4" ]; }
face_gone() { ! face_at "$1" "$2" "$3" E1E1E1; }
# minimise_comes_back: the box just found (win), minimised through the
# window manager, is back at once: shown whole on top, with the keyboard.
# (Without a window manager nothing minimises it.)
minimise_comes_back() {
    local box="$win" what="$1"
    xdotool windowminimize "$box" 2>/dev/null
    until_ok 30 back_in_sight "$box" "$what" || return 1
}
back_in_sight() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || { why="$2 stays minimised"; return 1; }
    whole_on_top "$1" "$2" && has_keyboard "$1" || { why="${why:-$2 is back without the keyboard}"; return 1; }
}
# A minimised question box comes back, and the keys then land in it.
minimised_box_comes_back() {
    menu r 1 || return 1
    wait_window 'Frame Name' || return 1
    on_top 'Frame Name' || return 1
    minimise_comes_back 'the box "Frame Name"' || return 1
    shot "Frame-Name-back"
    keys ctrl+a
    type_text Named
    keys Return
    until_ok 30 window_gone 'Frame Name' || { why="the box \"Frame Name\" stays open"; return 1; }
    wait_window 'Named' || { why="the name typed into the box that came back made no frame: $why"; return 1; }
}
# The Open chooser, minimised, comes back; a click on a design window
# leaves it the keyboard: typed text goes on in its name field and the
# first Escape closes it.
chooser_keeps_its_focus() {
    menu f 2 || return 1
    wait_window 'Open' || return 1
    local chooser="$win"
    on_top 'Open' || return 1
    minimise_comes_back 'the chooser "Open"' || return 1
    focus "$chooser" || return 1
    keys ctrl+a
    type_text ab
    uncovered_design_point "$chooser" || return 1
    pointer_to "$px" "$py"
    xdotool click 1
    sleep 0.2
    until_ok 30 has_keyboard "$chooser" || { why="a click on \"$(caption_of "$click_win")\" takes the chooser's keyboard"; return 1; }
    type_text c
    copied_by "Ctrl+C in the chooser's name field" keys ctrl+a ctrl+c || return 1
    [ "$copied" = abc ] || { why="the chooser's name field reads \"$copied\", not \"abc\""; return 1; }
    keys Escape
    until_ok 30 window_gone 'Open' || { why="the first Escape leaves the chooser open"; return 1; }
}
# point_uncovered ID X Y: no window stacked above the window covers the
# screen point.
point_uncovered() {
    local id=$(( $1 )) above="" w
    for w in $(stacking); do
        if [ -n "$above" ]; then
            stacked "$w" || continue
            outer_rect "$w"
            [ "$2" -ge "$rx" ] && [ "$2" -lt $(( rx + rw )) ] && [ "$3" -ge "$ry" ] && [ "$3" -lt $(( ry + rh )) ] && return 1
        elif [ $(( w )) -eq "$id" ]; then
            above=1
        fi
    done
    [ -n "$above" ]
}
# uncovered_design_point BOX: px py, a point of a design window's client
# area that neither the box nor another window covers; click_win that window.
uncovered_design_point() {
    outer_rect "$1"
    local bx1=$rx by1=$ry bx2=$(( rx + rw )) by2=$(( ry + rh )) name id x y
    for name in Frame0 Frame1 Named; do
        id="$(window_named "$name")" || continue
        window_origin "$id"
        for x in $(( wx + 20 )) $(( wx + ww - 20 )); do
            for y in $(( wy + wh - 20 )) $(( wy + 20 )); do
                [ "$x" -ge "$bx1" ] && [ "$x" -lt "$bx2" ] && [ "$y" -ge "$by1" ] && [ "$y" -lt "$by2" ] && continue
                point_uncovered "$id" "$x" "$y" || continue
                px=$x py=$y click_win=$id
                return 0
            done
        done
    done
    why="no design window shows beside the chooser"
    return 1
}

close_and_reopen() {
    close_designer || return 1
    # Every line ends with CR LF: the environment, the project, the recent one.
    [ "$(sed -n 1p "$work/config.ini")" = $'<NONE>\r' ] && [ "$(sed -n 2p "$work/config.ini")" = "$project"$'\r' ] ||
        { why="config.ini holds: $(od -c "$work/config.ini" | head -n4)"; return 1; }
    start_designer
    caption_is "Quorvel- $project" "after the restart" 60 || return 1
    close_designer
}

# ---- an Undo from the menu over an open cell editor

# menu_title_at N: tx ty, the middle of the main window's Nth menu title
# (1 = File) on the screen, found as the Nth word of dark text on its menu
# bar.
menu_title_at() {
    main_window || return 1
    window_origin "$win"
    local x
    x="$(import -window root -crop "${ww}x12+$wx+$(( wy + 1 ))" +repage -depth 8 txt:- 2>/dev/null | awk -F'[,:() ]+' -v n="$1" '
        NR > 1 && $3 + $4 + $5 < 300 { dark[$1] = 1 }
        END {
            last = -100
            for (x = 0; x <= 4000; x++) {
                if (!(x in dark)) continue
                if (x - last > 6) { if (++words > n) break; first = x }
                last = x
            }
            if (words >= n) print int((first + last) / 2)
        }')"
    [ -n "$x" ] || { why="the main window's menu bar shows no title $1"; return 1; }
    tx=$(( wx + x )) ty=$(( wy + 7 ))
}
# menu_below X Y: win, the designer's drop-down menu shown below the
# screen point; wx wy ww wh its rectangle. (Its caption is no WM_NAME, so
# it is found by its class and type.)
menu_below() {
    local id
    for id in $(xdotool search --all --onlyvisible --pid "$designer_pid" --class . 2>/dev/null); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DROPDOWN_MENU || continue
        window_origin "$id"
        [ "$wx" -le "$1" ] && [ "$1" -lt $(( wx + ww )) ] && [ "$wy" -gt "$2" ] && { win="$id"; return 0; }
    done
    why="no menu shows below the title"
    return 1
}
menu_closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# menu_by_mouse N ITEM ITEMS: the main window's Nth menu opened by a click on
# its title, then its ITEMth of ITEMS items clicked.
menu_by_mouse() {
    menu_title_at "$1" || return 1
    until_ok 30 point_uncovered "$win" "$tx" "$ty" || { why="menu title $1 of the main window lies under another window"; return 1; }
    pointer_to "$tx" "$ty"
    xdotool click 1
    until_ok 30 menu_below "$tx" "$ty" || { why="a click on menu title $1 opens no menu: $why"; return 1; }
    local popup="$win"
    shot "menu-$1-open"
    pointer_to $(( wx + 30 )) $(( wy + wh * (2 * $2 - 1) / (2 * $3) ))
    xdotool click 1
    until_ok 30 menu_closed "$popup" || { why="the menu stays open after a click on its item $2"; return 1; }
}
# second_button_at LEFT OTHER: Frame0 shows the second button's face at
# Left LEFT, and none where it would stand at Left OTHER (one point of each
# place that the other does not cover, away from the handles).
second_button_at() {
    face_at "$frame_win" "$(place_only "$1" "$2")" $(( b2y + 4 )) E1E1E1 &&
        face_gone "$frame_win" "$(place_only "$2" "$1")" $(( b2y + 4 )) ||
        { why="Frame0 does not show Button1 at Left $1 (Left $2 was set before)"; return 1; }
}
place_only() { if [ "$1" -lt "$2" ]; then echo $(( $1 + 8 )); else echo $(( $1 + b2w - 8 )); fi; }
# saved_left_is NAME LEFT: the saved project gives the control that Left.
saved_left_is() {
    local got
    got="$(grep -o "<comp [^>]*name = \"$1\"[^>]*" "$project" | grep -o ' left = "[-0-9]*"' | grep -o '[-0-9][0-9]*')"
    [ "$got" = "$2" ] || { why="the saved project gives $1 Left \"$got\", not $2"; return 1; }
}
# File > Save Project; the editor's files are left as they are.
save_project() {
    menu f 4 || return 1
    answer 'Save all' alt+n
}
# sheet_left_is PROPS LEFT: the property sheet's current cell, the Left one
# with no editor open, reads LEFT.
sheet_left_is() {
    focus "$1" || return 1
    copied_by "Ctrl+C on the Left cell" keys ctrl+c || return 1
    [ "$copied" = "$2" ] || { why="the property sheet's Left cell reads \"$copied\", not $2"; return 1; }
}
# cell_editor_open PROPS Y: an editor is open on the sheet's row at Y, its
# white field where the selection's colour was.
cell_editor_open() { window_origin "$1"; [ "$(pixel $(( wx + 200 )) $(( wy + $2 )))" = FFFFFF ]; }
# The second button (Button1) moved by typing into its Left cell (one undo
# step) and saved; the cell clicked once, so that its editor opens on the
# new Left, and nothing typed; Edit > Undo chosen with the mouse. The first
# Undo puts the button back at once (under a window manager the editor
# closes as the main window takes the click, and adds no step of its own),
# and it stays back once the editor has closed: the design window, the
# sheet and the saved project show the old Left (an editor writes only what
# was typed).
undo_with_a_cell_open() {
    [ -n "${xfailed[3]:-}" ] && { why="no button to move (step 3)"; return 2; }
    local moved=$(( b2x + 40 )) props hy
    activate "$frame_win" || return 1
    until_ok 30 fully_visible "$frame_win" "the window \"Frame0\"" || return 1
    click_at "$frame_win" $(( b2x + 10 )) $(( b2y + 10 ))
    menu c 1 || return 1
    wait_window 'Properties' || return 1
    props="$win"
    focus "$props" || return 1
    # A click in the key column gives the sheet the keyboard. Its rows begin
    # Specs, Name, Top, Left; Ctrl+C copies a cell that has no editor open.
    click_at "$props" 30 60
    keys ctrl+Home Down
    copied_by "Ctrl+C on the property sheet" keys ctrl+c || return 1
    [ "$copied" = Name ] || { why="the sheet's second row is \"$copied\", not Name"; return 1; }
    copied_by "Ctrl+C on the property sheet" keys Right Escape ctrl+c || return 1
    [ "$copied" = Button1 ] || { why="the click on the second button shows \"$copied\" in the sheet, not Button1"; return 1; }
    copied_by "Ctrl+C on the property sheet" keys Left Down Down ctrl+c || return 1
    [ "$copied" = Left ] || { why="three rows below the first the sheet holds \"$copied\", not Left"; return 1; }
    keys Right ctrl+a
    type_text "$moved"
    keys Return
    until_ok 30 second_button_at "$moved" "$b2x" || return 1
    sheet_left_is "$props" "$moved" || return 1
    save_project || return 1
    until_ok 30 saved_left_is Button1 "$moved" || return 1
    focus "$props" || return 1
    until_ok 30 selected_row "$props" 200 || return 1
    click_at "$props" 200 "$hy"
    until_ok 30 cell_editor_open "$props" "$hy" || { why="a click on the selected Left cell opens no editor"; return 1; }
    shot "Left-cell-open"
    menu_by_mouse 2 1 4 || return 1
    until_ok 30 second_button_at "$b2x" "$moved" || { why="the first Edit > Undo leaves Button1 where it was moved: $why"; return 1; }
    shot "undone"
    save_project || return 1
    until_ok 30 saved_left_is Button1 "$b2x" || return 1
    sheet_left_is "$props" "$b2x" || return 1
    until_ok 30 second_button_at "$b2x" "$moved"
}

# ---- demoapp

d1() {
    cp "$source/sample/demoapp.wfpr" "$source/sample/demoapp.ico" "$source/sample/demoapp.manifest" "$project_dir/" || return 1
    check_started
}
d2() {
    menu f 2 || return 1
    in_dialog 'Open' "$project_dir/demoapp.wfpr" || return 1
    caption_is "Quorvel- $project_dir/demoapp.wfpr" "after opening"
}
d3() {
    export_all || return 1
    local f
    for f in main.cpp WinFrames.h wfCallbacks.h resources.rc; do
        cmp -s "$project_dir/$f" "$source/sample/$f" || { why="$f differs from sample/$f: $(cmp "$project_dir/$f" "$source/sample/$f")"; return 1; }
    done
    set_main_file
}
d4() { compile_project demoapp; }
d5() {
    run_and_check "${demoapp_checks[@]}" exit-code 0
}
d6() { close_designer; }

say "run $run in $out${wm:+ under $wm}"
start_wm
if [ "$run" = session ]; then
    step 1 "start" s1
    step 2 "New Frame" s2
    step 3 "two buttons drawn" s3
    step 4 "project name and captions" s4
    step 5 "tool windows" tool_windows
    step 6 "save, export, main file" s5
    step 7 "compile" s6
    step 8 "run the program" s7
    step 9 "a compiler message leads to its place" message_jump
    step 10 "keys act on the active design window" keys_on_the_active_window
    step 11 "Edit > Undo over an open cell editor" undo_with_a_cell_open
    step 12 "a minimised question box comes back" minimised_box_comes_back
    step 13 "the file chooser keeps its keyboard" chooser_keeps_its_focus
    step 14 "close and reopen" close_and_reopen
else
    PENDING=()
    step 1 "start" d1
    step 2 "open the copy of demoapp.wfpr" d2
    step 3 "export: the four files equal the committed ones" d3
    step 4 "compile" d4
    step 5 "run demoapp" d5
    step 6 "close" d6
fi
stop_designer

if [ "$status" -ne 0 ]; then
    echo "--- designer output"; cat "$out/designer.log"
    echo "FAILED (screenshots and logs in $out)"
    exit 1
fi
echo "PASSED${xfailed[*]:+ but for the expected failures of steps ${!xfailed[*]}} (screenshots in $out)"
exit 0
