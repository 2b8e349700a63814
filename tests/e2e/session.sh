#!/bin/bash
# The whole designer used as a person would: the real binary on the private
# display of run_wine.sh --exec (no window manager), a fresh working folder
# holding the control library and no settings files, xdotool for mouse and
# keys, a screenshot after every step.
#
#   session.sh --designer BIN --source DIR --checker DIR --out DIR RUN [-- CHECKS...]
#
# RUN is "session" (a newcomer's first project: a frame, two buttons, saved,
# exported, compiled, run, closed and reopened) or "demoapp" (the sample
# project opened, exported, compiled and run). OUT holds afterwards, kept
# whatever the result: steps.log (what each step found), designer.log (the
# designer's output), NN-step.png (the screen after each step) and the
# working folder. CHECKS are the checker commands (tests/integration/checker)
# that the demoapp run's program must pass. Exit codes: 0 passed, 1 failed, 77 skipped because the
# cross tool chain is missing (run_wine.sh skips without Wine or Xvfb).
#
# A step that waits for a piece of the designer still being built is listed
# in PENDING with the piece it waits for: its failure is reported as
# expected, does not fail the run, and the later steps go on without what it
# would have made; once it passes, the run says so and the entry is to be
# removed.
set -u

designer="" source="" checker="" out="" run=""
while [ $# -gt 0 ]; do
    case "$1" in
        --designer) designer="$2"; shift 2 ;;
        --source) source="$2"; shift 2 ;;
        --checker) checker="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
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
for tool in xdotool import convert xclip; do
    command -v "$tool" >/dev/null || { echo "FAILED: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

# Waiting pieces, by step number. Remove an entry once its step passes.
declare -A PENDING=()

rm -rf "$out"
mkdir -p "$out/work" || exit 1
out="$(cd "$out" && pwd)"
work="$out/work"
log="$out/steps.log"
cp -r "$source/controls" "$work/" && mkdir -p "$work/toolchain" && cp -r "$source/toolchain/include" "$work/toolchain/" || exit 1
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8
unset QUORVEL_SOURCE_DIR

say() { echo "$*" | tee -a "$log"; }

# ------------------------------------------------------------ the designer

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
trap stop_designer EXIT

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

# The designer's shown top-level window whose caption matches the extended
# regular expression (whole caption); the first one.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$designer_pid" --name "$1" 2>/dev/null); do
        if xdotool getwindowname "$id" 2>/dev/null | grep -Eqx "$1"; then echo "$id"; return 0; fi
    done
    return 1
}
# wait_window REGEX [SECONDS]: sets win to the window.
wait_window() {
    win=""
    local end=$(( $(date +%s) + ${2:-10} ))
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
    for id in $(xdotool search --onlyvisible --pid "$designer_pid" --name . 2>/dev/null); do
        names="$names \"$(xdotool getwindowname "$id" 2>/dev/null)\""
    done
    echo "${names:- none}"
}
caption_of() { xdotool getwindowname "$1" 2>/dev/null; }
# caption_is TEXT WHEN [SECONDS]: the main window's caption.
caption_is() {
    main_window "${3:-10}" || return 1
    local caption; caption="$(caption_of "$win")"
    [ "$caption" = "$1" ] || { why="caption \"$caption\" $2, not \"$1\""; return 1; }
}

# Keyboard focus to a window (no window manager: the X focus is set directly).
focus() {
    xdotool windowraise "$1" windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
    sleep 0.2
}
# tab_by N: the focus N widgets on (Tab), or back (Shift+Tab) when N < 0.
tab_by() {
    local n="$1"
    while [ "$n" -gt 0 ]; do keys Tab; n=$(( n - 1 )); done
    while [ "$n" -lt 0 ]; do keys shift+Tab; n=$(( n + 1 )); done
}
keys() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.2; }
type_text() { xdotool type --clearmodifiers --delay 15 -- "$1"; sleep 0.2; }

# The main window: the first window of that caption after the start (the
# designer's message boxes carry its name too).
main_win=""
main_window() {
    if [ -n "$main_win" ] && xdotool search --onlyvisible --pid "$designer_pid" --name . 2>/dev/null | grep -qx "$main_win"; then
        win="$main_win"
        return 0
    fi
    wait_window 'Quorvel( - .*|- .*)?' "${1:-10}" && main_win="$win"
}

# menu LETTER N: the main window's menu opened by its access letter, then the
# Nth item (1 = first) taken with the arrow keys and Return. A title without
# an access letter is reached from File with the Right key: menu f+RIGHTS N.
menu() {
    main_window || return 1
    focus "$win"
    local title="$1" item="$2" rights=0
    case "$title" in *+*) rights="${title#*+}"; title="${title%+*}" ;; esac
    keys "alt+$title"
    for _ in $(seq 1 "$rights"); do keys Right; done
    for _ in $(seq 2 "$item"); do keys Down; done
    keys Return
}

# answer CAPTION KEY: waits for the question box with that caption and
# answers it (alt+y Yes, alt+n No, Return, Escape).
answer() {
    wait_window "$1" 10 || return 1
    focus "$win"
    keys "$2"
    until_ok 5 window_gone "$1" || { why="the box \"$1\" stays open"; return 1; }
}

# in_dialog CAPTION TEXT: types TEXT into the dialog (its focused field, all
# of it replaced) and presses Return.
in_dialog() {
    wait_window "$1" 10 || return 1
    focus "$win"
    keys ctrl+a
    [ -n "$2" ] && type_text "$2"
    keys Return
    until_ok 5 window_gone "$1" || { why="the dialog \"$1\" stays open: $(shown_windows)"; return 1; }
}

# Mouse in a window's coordinates.
window_origin() { eval "$(xdotool getwindowgeometry --shell "$1")"; wx=$X; wy=$Y; ww=$WIDTH; wh=$HEIGHT; }
click_at() { window_origin "$1"; xdotool mousemove --sync $(( wx + $2 )) $(( wy + $3 )) click "${4:-1}"; sleep 0.2; }
drag() {
    window_origin "$1"
    xdotool mousemove --sync $(( wx + $2 )) $(( wy + $3 )) mousedown 1
    local i
    for i in 1 2 3 4; do
        xdotool mousemove --sync $(( wx + $2 + ($4 - $2) * i / 4 )) $(( wy + $3 + ($5 - $3) * i / 4 ))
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
    "$fn"
    local rc=$?
    if [ "$rc" -eq 0 ]; then
        say "PASS  step $n $name"
        [ -n "${PENDING[$n]:-}" ] && say "      step $n passes now: take it out of PENDING (${PENDING[$n]})"
    elif [ "$rc" -eq 2 ]; then
        say "SKIP  step $n $name: $why"
        xfailed[$n]=1
    elif [ -n "${PENDING[$n]:-}" ]; then
        say "XFAIL step $n $name: $why"
        say "      expected: waits for ${PENDING[$n]}"
        xfailed[$n]=1
    else
        say "FAIL  step $n $name: $why"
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
    caption_is "Quorvel" "at start" 20 || return 1
    [ -f "$work/config.ini" ] || { why="no config.ini in the working folder"; return 1; }
    [ -s "$work/config.ini" ] && { why="config.ini is not empty: $(od -c "$work/config.ini" | head -n3)"; return 1; }
    wait_window 'Editor' 10 || return 1
    wait_window 'Compiler Messages' 5
}

export_all() {
    menu p 5 || return 1
    answer 'Export All Code' alt+y || return 1
    local f
    for f in main.cpp WinFrames.h wfCallbacks.h resources.rc; do
        until_ok 10 test -f "$project_dir/$f" || { why="Export All Code wrote no $f"; return 1; }
    done
}

set_main_file() {
    menu s 3 || return 1
    in_dialog 'Open' "$project_dir/main.cpp" || return 1
}

# The editor's toolbar buttons by their place in the focus chain: Open File,
# Add File, Remove from editor, Save, Save all, Configuration, Compile
# Project, Run Program. Its first activation gives the first one the focus;
# Tab goes on from the one pressed last.
editor_at=1
editor_command() {
    wait_window 'Editor' 5 || return 1
    focus "$win"
    tab_by $(( $1 - editor_at ))
    editor_at="$1"
    keys space
}

compile_project() {
    menu f+6 1 || return 1
    wait_window 'Editor' 5 || { why="View > Editor shows no editor: $why"; return 1; }
    local exe="$project_dir/Exe/$1.exe"
    rm -f "$exe"
    editor_command 7 || return 1
    until_ok 240 build_done "$exe" || { why="no $exe after four minutes"; return 1; }
    messages_end_with '----------Compiling Completed----------'
}
# Built once the program is there and the designer has no child left.
build_done() { [ -s "$1" ] && [ -z "$(cat /proc/"$designer_pid"/task/*/children 2>/dev/null | tr -d ' \n')" ]; }

# Copy All from the compiler messages' context menu, read from the clipboard.
messages_end_with() {
    wait_window 'Compiler Messages' 5 || return 1
    window_origin "$win"
    click_at "$win" $(( ww / 2 )) $(( wh / 2 )) 3
    keys Down Down Return
    local last
    last="$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r' | sed '/^$/d' | tail -n1)"
    [ "$last" = "$1" ] || { why="the messages end with \"$last\", not \"$1\""; return 1; }
}

# The program that Run Program started, looked at by our checker.
run_and_check() {
    editor_command 8 || return 1
    (cd "$checker" && exec timeout 120 wine "$checker/checker.exe" --timeout 20000 "$@") >"$out/checker.log" 2>&1 </dev/null
    local rc=$?
    cat "$out/checker.log" >>"$log"
    [ "$rc" -eq 0 ] || { why="the checker found faults (rc $rc, see steps.log)"; return 1; }
}

close_designer() {
    menu f 7 || return 1
    answer 'Close Program' alt+y || return 1
    answer 'Close Project \?' alt+y || return 1
    until_ok 10 eval '! designer_runs' || { why="the designer still runs after closing"; return 1; }
    wait "$designer_pid"; local rc=$?
    designer_pid=""
    [ "$rc" -eq 0 ] || { why="the designer ended with exit code $rc"; return 1; }
}

# ---- the newcomer's session

project="$project_dir/first.wfpr"
project_name="FirstProgram"
b1x=40 b1y=30 b2x=160 b2y=40

s1() { check_started; }
s2() {
    menu r 1 || return 1
    in_dialog 'Frame Name' '' || return 1
    wait_window 'Frame0' 10 || return 1
    frame_win="$win"
}
# The palette's Button. The designer orders pages and buttons by name,
# letter case ignored; its first activation gives the page tabs the focus and
# Tab goes on from the button pressed last.
by_name() { awk '{ print tolower($0) "\t" $0 }' | LC_ALL=C sort | cut -f2; }
palette_at=0
pick_button_tool() {
    main_window || return 1
    focus "$win"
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
    wait_window 'Properties' 5 || return 1
    # A window shown just now takes the focus only once it is mapped.
    sleep 0.5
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
s5() {
    menu f 4 || return 1
    in_dialog 'Save As' "$project" || return 1
    answer 'Save all' alt+y || return 1
    caption_is "Quorvel - $project" "after saving" || return 1
    [ -s "$project" ] || { why="no project file $project"; return 1; }
    if [ -z "${xfailed[4]:-}" ]; then
        grep -q '"OK"' "$project" && grep -q '"Cancel"' "$project" ||
            { why="the saved project holds no captions OK and Cancel"; return 1; }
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
s8() {
    close_designer || return 1
    # Every line ends with CR LF: the environment, the project, the recent one.
    [ "$(sed -n 1p "$work/config.ini")" = $'<NONE>\r' ] && [ "$(sed -n 2p "$work/config.ini")" = "$project"$'\r' ] ||
        { why="config.ini holds: $(od -c "$work/config.ini" | head -n4)"; return 1; }
    start_designer
    caption_is "Quorvel- $project" "after the restart" 20 || return 1
    close_designer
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

say "run $run in $out"
if [ "$run" = session ]; then
    step 1 "start" s1
    step 2 "New Frame" s2
    step 3 "two buttons drawn" s3
    step 4 "project name and captions" s4
    step 5 "save, export, main file" s5
    step 6 "compile" s6
    step 7 "run the program" s7
    step 8 "close and reopen" s8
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
