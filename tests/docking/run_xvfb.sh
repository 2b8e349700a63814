#!/bin/bash
# Runs a command on a private Xvfb display (no window manager, unless --wm
# starts one), with Qt on the xcb platform, and answers its exit code.
#
#   run_xvfb.sh [--wine-prefix DIR] [--wm openbox] -- COMMAND...
#
# --wine-prefix runs it with that Wine prefix, under the prefix's lock that
# the Wine tests share, and ends the prefix's wineserver afterwards.
# --wm openbox starts openbox on the display first, with the package's own
# settings (no user's configuration is read).
# Exit code 77: skipped, because Xvfb cannot start here (or Wine, with
# --wine-prefix, or openbox, with --wm).
set -u

prefix="" wm=""
while [ $# -gt 0 ]; do
    case "$1" in
        --wine-prefix) prefix="$2"; shift 2 ;;
        --wm) wm="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "run_xvfb.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "run_xvfb.sh: no command" >&2; exit 2; }
case "$wm" in ''|openbox) ;; *) echo "run_xvfb.sh: the only window manager it starts is openbox" >&2; exit 2 ;; esac

. "$(dirname "$0")/../common/xvfb.sh"
skip() { echo "SKIPPED: $*"; exit 77; }

xvfb_bin="$(command -v Xvfb)" || skip "Xvfb is not installed"
tmp="$(mktemp -d)" || exit 1
xvfb_pid="" wm_pid=""
cleanup() {
    if [ -n "$prefix" ]; then wineserver -k >/dev/null 2>&1; fi
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null
        wait "$wm_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

if [ -n "$prefix" ]; then
    command -v wine >/dev/null && command -v wineserver >/dev/null || skip "Wine is not installed"
    [ -f "$prefix/.quorvel-ready-3" ] || skip "the Wine prefix $prefix is not ready"
    prefix="$(cd "$prefix" && pwd)"
    exec 9>"$prefix.lock"
    flock -w 900 9 || { echo "FAILED: the Wine prefix $prefix stayed locked"; exit 1; }
    export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    unset WINESERVER
    wineserver -k >/dev/null 2>&1
fi

start_xvfb "$xvfb_bin" "$tmp" 1280x1024x24 || skip "Xvfb cannot start"
if [ -n "$wm" ]; then
    command -v "$wm" >/dev/null && command -v xprop >/dev/null || skip "$wm or xprop is not installed"
    if ! start_openbox "$tmp" "$tmp/wm.log"; then
        cat "$tmp/wm.log"
        # Whether the display itself went away says where to look.
        kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb on $DISPLAY has ended:"; cat "$tmp/xvfb.log"; }
        echo "FAILED: $wm did not start"
        exit 1
    fi
fi
export QT_QPA_PLATFORM=xcb
"$@"
