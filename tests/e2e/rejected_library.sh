#!/bin/bash
# The designer started on a control library that holds a definition it
# rejects, as a person meets it: the real binary on a private Xvfb display,
# with no window manager and then under openbox (when it is installed); the
# message box is kept on a screenshot and closed with Return, and the
# program must then end with a failure (exit code 1), not as if all went well.
#
#   rejected_library.sh --designer BIN --source DIR --out DIR
#
# OUT keeps, per run (none, openbox), the working folder, designer.log and
# box.png. Exit codes: 0 passed, 1 failed, 77 skipped (no Xvfb or xdotool).
set -u

designer="" source="" out=""
while [ $# -gt 0 ]; do
    case "$1" in
        --designer) designer="$2"; shift 2 ;;
        --source) source="$2"; shift 2 ;;
        --out) out="$2"; shift 2 ;;
        *) echo "rejected_library.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ -n "$designer" ] && [ -n "$source" ] && [ -n "$out" ] || { echo "rejected_library.sh: needs --designer, --source and --out" >&2; exit 2; }
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
xvfb_bin="$(command -v Xvfb)" || skip "Xvfb is not installed"
for tool in xdotool import convert xprop; do command -v "$tool" >/dev/null || skip "$tool is not installed"; done

. "$source/tests/common/xvfb.sh"
rm -rf "$out" && mkdir -p "$out" || exit 1
out="$(cd "$out" && pwd)"
tmp="$(mktemp -d)" || exit 1
xvfb_pid="" wm_pid="" designer_pid=""
stop() { [ -n "$1" ] && kill "$1" 2>/dev/null && wait "$1" 2>/dev/null; }
cleanup() { stop "$designer_pid"; stop "$wm_pid"; stop "$xvfb_pid"; rm -rf "$tmp"; }
trap cleanup EXIT
start_xvfb "$xvfb_bin" "$tmp" 1280x1024x24 || fail "Xvfb did not start"
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8

# until_ok SECONDS COMMAND...: COMMAND every tenth of a second until it
# succeeds, at most SECONDS long.
until_ok() {
    local end=$(( $(date +%s) + $1 )); shift
    until "$@"; do
        [ "$(date +%s)" -lt "$end" ] || return 1
        sleep 0.1
    done
}
shown() { xdotool search --all --onlyvisible --pid "$designer_pid" --name . 2>/dev/null; }
runs() { kill -0 "$designer_pid" 2>/dev/null; }
ended() { ! runs; }

# run NAME: one start of the designer and its end.
run() {
    local dir="$out/$1" code
    mkdir -p "$dir/work/controls/Standard" || return 1
    cp "$source/controls/Standard/Button.png" "$dir/work/controls/Standard/" || return 1
    cat >"$dir/work/controls/Standard/Bad.xml" <<'XML'
<control><basics type="Bad" style="huge" icon="Button.png"/><uservars/></control>
XML
    (cd "$dir/work" && exec "$designer") >"$dir/designer.log" 2>&1 </dev/null &
    designer_pid=$!
    until_ok 60 shown >/dev/null || { echo "$1: no window shown"; return 1; }
    # The box, once it is painted (the screen is black before).
    shot="$dir/box.png"
    until_ok 30 painted || { echo "$1: nothing painted on the screen"; return 1; }
    until_ok 60 ended_after_return || { echo "$1: the designer still runs after Return"; return 1; }
    wait "$designer_pid"
    code=$?
    designer_pid=""
    [ "$code" = 1 ] || { echo "$1: the designer ended with exit code $code, not 1"; return 1; }
    echo "$1: the box shown (box.png), exit code 1 after Return"
}
painted() {
    import -window root "$shot" 2>/dev/null &&
        [ "$(convert "$shot" -format '%[fx:mean>0.02]' info: 2>/dev/null)" = 1 ]
}
# Return on each shown window in turn: only the box takes it.
ended_after_return() {
    ended && return 0
    local id
    for id in $(shown); do
        xdotool windowfocus "$id" 2>/dev/null
        xdotool key --window "$id" Return 2>/dev/null
        xdotool key Return 2>/dev/null
    done
    sleep 0.3
    ended
}

result=0
run none || result=1
if command -v openbox >/dev/null; then
    if start_openbox "$tmp" "$out/openbox.log"; then run openbox || result=1; else echo "openbox did not start (see openbox.log)"; result=1; fi
else
    echo "openbox is not installed: the run under a window manager is left out"
fi
[ "$result" = 0 ] && echo "PASSED" || echo "FAILED"
exit "$result"
