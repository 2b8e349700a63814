#!/bin/bash
# Runs a built Win32 program under Wine on a private Xvfb display and checks
# it with checker.exe, then reports the program's exit code.
#
#   run_wine.sh --prefix DIR --init
#       only make the Wine prefix ready (slow the first time, then nothing)
#   run_wine.sh --prefix DIR --exec -- COMMAND...
#       run COMMAND with DISPLAY and WINEPREFIX set to the private display
#       and the prefix; its exit code is the script's
#   run_wine.sh --prefix DIR --checker DIR --program EXE [--expect-exit N]
#               [--timeout MS] -- CHECKER-COMMANDS...
#       start EXE, run checker.exe with the commands (see checker.cpp), then
#       wait for EXE to end; passes when every check held and EXE ended with
#       exit code N (default 0; Unix keeps the low 8 bits, a crash gives the
#       exception code's). The commands are expected to end the program (for
#       example "close").
#
# Exit codes: 0 passed, 1 failed, 2 bad arguments, 77 skipped because Wine
# or Xvfb cannot start here. One prefix is shared by every test of a build
# folder; a lock on it keeps runs apart, since each run ends with
# "wineserver -k" for that prefix.
set -u

prefix="" checker_dir="" program="" expect_exit=0 timeout_ms=30000 init_only=0 exec_mode=0
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) prefix="$2"; shift 2 ;;
        --checker) checker_dir="$2"; shift 2 ;;
        --program) program="$2"; shift 2 ;;
        --expect-exit) expect_exit="$2"; shift 2 ;;
        --timeout) timeout_ms="$2"; shift 2 ;;
        --init) init_only=1; shift ;;
        --exec) exec_mode=1; shift ;;
        --) shift; break ;;
        *) echo "run_wine.sh: unknown argument: $1" >&2; exit 2 ;;
    esac
done
if [ -z "$prefix" ] || { [ "$exec_mode" = 1 ] && [ $# -eq 0 ]; } ||
   { [ "$init_only" = 0 ] && [ "$exec_mode" = 0 ] && { [ -z "$checker_dir" ] || [ -z "$program" ] || [ $# -eq 0 ]; }; }; then
    echo "run_wine.sh: needs --prefix and either --init, --exec and a command, or --checker, --program and checker commands" >&2
    exit 2
fi
case "$expect_exit$timeout_ms" in *[!0-9]*) echo "run_wine.sh: --expect-exit and --timeout take numbers" >&2; exit 2 ;; esac

. "$(dirname "$0")/../common/xvfb.sh"
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

wine_bin="$(command -v wine)" || skip "Wine is not installed"
wineserver_bin="$(command -v wineserver)" || skip "Wine is not installed (no wineserver)"
xvfb_bin="$(command -v Xvfb)" || skip "Xvfb is not installed"
if [ "$init_only" = 0 ] && [ "$exec_mode" = 0 ]; then
    [ -f "$program" ] || fail "no program $program"
    [ -f "$checker_dir/checker.exe" ] && [ -f "$checker_dir/checkerhook.dll" ] || fail "checker.exe or checkerhook.dll missing in $checker_dir"
    program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
    checker_dir="$(cd "$checker_dir" && pwd)"
fi

mkdir -p "$prefix" || fail "cannot make $prefix"
prefix="$(cd "$prefix" && pwd)"
exec 9>"$prefix.lock"
flock -w 900 9 || fail "the Wine prefix $prefix stayed locked"

export WINEPREFIX="$prefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree=;mshtml="   # no Mono or Gecko install prompts
export LC_ALL=C.UTF-8                          # texts reach Windows as UTF-8
unset WINESERVER

tmp="$(mktemp -d)" || fail "no temporary folder"
xvfb_pid="" prog_pid=""
pid_file="$prefix.xvfb.pid"

cleanup() {
    "$wineserver_bin" -k >/dev/null 2>&1
    if [ -n "$prog_pid" ]; then
        kill "$prog_pid" 2>/dev/null
        wait "$prog_pid" 2>/dev/null
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        rm -f "$pid_file"
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# A run that was killed outright may have left its display and wineserver
# behind; we hold the lock, so they are ours to end.
if [ -f "$pid_file" ]; then
    old="$(cat "$pid_file")"
    case "$old" in
        ''|*[!0-9]*) ;;
        *) if tr '\0' ' ' <"/proc/$old/cmdline" 2>/dev/null | grep -q "^$xvfb_bin "; then kill "$old" 2>/dev/null; fi ;;
    esac
    rm -f "$pid_file"
fi
"$wineserver_bin" -k >/dev/null 2>&1

# Our own display.
start_xvfb "$xvfb_bin" "$tmp" 1920x1080x24 "$pid_file" || skip "Xvfb cannot start"

# The prefix is made once per build folder; later runs find it ready.
ready="$prefix/.quorvel-ready-3"
if [ ! -f "$ready" ]; then
    echo "making the Wine prefix $prefix (once per build folder)"
    start=$(date +%s)
    timeout 600 "$wine_bin" wineboot -i >"$tmp/wineboot.log" 2>&1
    boot=$?
    if [ "$boot" -eq 0 ]; then
        # Xvfb has no window manager: windows that wait for one stall every
        # close for two seconds, so Wine manages its windows itself.
        timeout 120 "$wine_bin" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$tmp/wineboot.log" 2>&1 ||
            echo "note: could not switch off window management; every close will take two seconds longer"
        # A crashing program ends with its exception code instead of waiting in a dialog.
        timeout 120 "$wine_bin" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >>"$tmp/wineboot.log" 2>&1 ||
            echo "note: could not switch off the crash dialog; a crash will show as a program that does not end"
    fi
    timeout 120 "$wineserver_bin" -w >/dev/null 2>&1
    if [ "$boot" -ne 0 ]; then
        cat "$tmp/wineboot.log"
        skip "Wine cannot start (wineboot exit code $boot)"
    fi
    echo "Wine prefix ready after $(( $(date +%s) - start )) s"
fi
if ! timeout 120 "$wine_bin" cmd /c exit 0 >"$tmp/probe.log" 2>&1; then
    cat "$tmp/probe.log"
    skip "Wine cannot start (cmd.exe does not run)"
fi
touch "$ready"
[ "$init_only" = 1 ] && exit 0
if [ "$exec_mode" = 1 ]; then
    "$@"
    exit $?
fi

# The program runs in its own folder, as the designer's Run Program does.
(cd "$(dirname "$program")" && exec "$wine_bin" "$program") >"$tmp/program.log" 2>&1 </dev/null &
prog_pid=$!

checker_limit=$(( timeout_ms / 1000 * 4 + 60 ))
(cd "$checker_dir" && exec timeout "$checker_limit" "$wine_bin" "$checker_dir/checker.exe" --timeout "$timeout_ms" "$@") </dev/null 2>"$tmp/checker.err"
checker_rc=$?
[ "$checker_rc" -eq 124 ] && echo "checker.exe did not finish within $checker_limit s"

status=0
[ "$checker_rc" -ne 0 ] && status=1
prog_rc=""
# After a failed check the program may never be told to close.
wait_tenths=$(( timeout_ms / 100 ))
[ "$status" -ne 0 ] && wait_tenths=30
for _ in $(seq 1 "$wait_tenths"); do
    kill -0 "$prog_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$prog_pid" 2>/dev/null; then
    echo "FAIL  the program still runs $(( wait_tenths / 10 )) s after the checks"
    status=1
    "$wineserver_bin" -k >/dev/null 2>&1
    wait "$prog_pid" 2>/dev/null
else
    wait "$prog_pid"
    prog_rc=$?
    if [ "$prog_rc" -eq "$expect_exit" ]; then
        echo "ok    the program ended with exit code $prog_rc"
    else
        echo "FAIL  the program ended with exit code $prog_rc, expected $expect_exit"
        status=1
    fi
fi
prog_pid=""

if [ "$status" -ne 0 ]; then
    for log in program checker; do
        f="$tmp/$log.log"; [ "$log" = checker ] && f="$tmp/checker.err"
        if [ -s "$f" ]; then echo "--- $log output"; cat "$f"; fi
    done
    echo "FAILED"
    exit 1
fi
echo "PASSED"
exit 0
