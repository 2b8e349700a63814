#!/bin/bash
# Runs a command on a private Xvfb display (no window manager), with Qt on
# the xcb platform, and answers its exit code.
#
#   run_xvfb.sh [--wine-prefix DIR] -- COMMAND...
#
# --wine-prefix runs it with that Wine prefix, under the prefix's lock that
# the Wine tests share, and ends the prefix's wineserver afterwards.
# Exit code 77: skipped, because Xvfb cannot start here (or Wine, with
# --wine-prefix).
set -u

prefix=""
while [ $# -gt 0 ]; do
    case "$1" in
        --wine-prefix) prefix="$2"; shift 2 ;;
        --) shift; break ;;
        *) echo "run_xvfb.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
[ $# -gt 0 ] || { echo "run_xvfb.sh: no command" >&2; exit 2; }

. "$(dirname "$0")/../common/xvfb.sh"
skip() { echo "SKIPPED: $*"; exit 77; }

xvfb_bin="$(command -v Xvfb)" || skip "Xvfb is not installed"
tmp="$(mktemp -d)" || exit 1
xvfb_pid=""
cleanup() {
    if [ -n "$prefix" ]; then wineserver -k >/dev/null 2>&1; fi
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
export QT_QPA_PLATFORM=xcb
"$@"
