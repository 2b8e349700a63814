#!/bin/bash
# Builds Quorvel in release mode and measures the main road on synthetic
# projects of 1,000 and 10,000 controls: export (whole process), Qt's uic on
# the equivalent form, opening and saving the project alone, xmllint as the
# parse floor, and peak memory. Prints medians of RUNS runs and every ratio
# to its peer; then the designer on a private X display (bench/designer_x11.sh:
# start-up beside Qt Designer, Open Project, memory, CPU); then the Google
# Benchmark cases.
#
#   bench/run_bench.sh              # RUNS=5, build in build-release
#   RUNS=9 BUILD_DIR=/tmp/rel bench/run_bench.sh
#   MICRO=0 bench/run_bench.sh      # skip the Google Benchmark cases
#   READ=0 bench/run_bench.sh       # skip the reading cases (bench/read_bench.sh)
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-release}
RUNS=${RUNS:-5}
MICRO=${MICRO:-1}
SIZES="1000 10000"
UIC=${UIC:-/usr/lib/qt6/libexec/uic}
TIME=/usr/bin/time

for tool in "$UIC" "$TIME" xmllint cmake ninja; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "run_bench.sh: $tool is missing (scripts/setup.sh installs it)" >&2
        exit 1
    fi
done
if [ "$RUNS" -lt 5 ]; then
    echo "run_bench.sh: RUNS must be at least 5" >&2
    exit 1
fi
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

echo "== Building (Release) in $BUILD"
# The export tool is in tools/: the tests are not configured.
LOG=$(mktemp)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=ON >"$LOG" 2>&1 ||
    { cat "$LOG" >&2; exit 1; }
targets="quorvel_export make_projects project_io xml_read library_load quorvel designer_open window_shown"
for b in "$ROOT"/bench/*_bench.cpp; do targets="$targets $(basename "$b" .cpp)"; done
# shellcheck disable=SC2086
cmake --build "$BUILD" --target $targets >"$LOG" 2>&1 || { tail -40 "$LOG" >&2; exit 1; }
rm -f "$LOG"

EXPORT=$BUILD/tools/quorvel_export
WORK=$BUILD/bench-work
rm -rf "$WORK"
mkdir -p "$WORK"
echo "== Synthetic projects in $WORK"
# shellcheck disable=SC2086
if ! "$BUILD/bench/make_projects" "$WORK" "$ROOT" $SIZES 2>"$WORK/make_err.txt"; then
    cat "$WORK/make_err.txt" >&2
    exit 1
fi

# median of the numbers on standard input
median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# measure NAME COMMAND...: RUNS runs of the whole process; records the median
# wall time (seconds) in T_NAME and the median peak resident memory (MiB) in
# M_NAME. A failing run stops the script.
measure() {
    local name=$1
    shift
    local times="" mems="" i start end kb
    for ((i = 0; i < RUNS; i++)); do
        start=$(date +%s%N)
        if ! "$TIME" -v -o "$WORK/time.txt" "$@" >"$WORK/out.txt" 2>&1; then
            echo "run_bench.sh: failed: $*" >&2
            cat "$WORK/out.txt" >&2
            exit 1
        fi
        end=$(date +%s%N)
        kb=$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$WORK/time.txt")
        times="$times $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", (b - a) / 1e9 }')"
        mems="$mems $(awk -v k="$kb" 'BEGIN { printf "%.1f", k / 1024 }')"
    done
    printf -v "T_$name" '%s' "$(printf '%s\n' $times | median)"
    printf -v "M_$name" '%s' "$(printf '%s\n' $mems | median)"
}

for n in $SIZES; do
    dir=$WORK/n$n
    echo "== $n controls: $(du -k "$dir/bench.wfpr" | cut -f1) KiB project, $(du -k "$dir/bench.ui" | cut -f1) KiB form"
    measure "export_$n" "$EXPORT" "$dir/bench.wfpr" "$ROOT"
    measure "uic_$n" "$UIC" "$dir/bench.ui" -o "$dir/ui_bench.h"
    measure "xmllint_$n" xmllint --noout "$dir/bench.wfpr"
    # Open and save inside one process, RUNS times (library loading not timed).
    "$BUILD/bench/project_io" "$dir/bench.wfpr" "$ROOT" "$RUNS" >"$WORK/io.txt" 2>"$WORK/io_err.txt" || {
        cat "$WORK/io_err.txt" >&2
        exit 1
    }
    if grep -q "differs" "$WORK/io_err.txt"; then grep "differs" "$WORK/io_err.txt"; fi
    printf -v "T_open_$n" '%s' "$(awk '{ print $2 }' "$WORK/io.txt" | median)"
    printf -v "T_save_$n" '%s' "$(awk '{ print $4 }' "$WORK/io.txt" | median)"
done

ms() { awk -v s="$1" 'BEGIN { printf "%9.1f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }
# verdict VALUE LIMIT: "ok" when VALUE <= LIMIT (or < with a third argument)
verdict() {
    awk -v v="$1" -v l="$2" -v strict="${3:-}" 'BEGIN { ok = strict ? v < l : v <= l; print ok ? "ok" : "MISSED" }'
}

echo
echo "== Medians of $RUNS runs (whole process unless noted; peak memory from $TIME -v)"
printf '%-34s %14s %14s\n' "" "1,000" "10,000"
row() { printf '%-34s %s    %s\n' "$1" "$(ms "$2")" "$(ms "$3")"; }
mrow() { printf '%-34s %9.1f MiB   %9.1f MiB\n' "$1" "$2" "$3"; }
row "export tool (Export All Code)" "$T_export_1000" "$T_export_10000"
row "uic on the equivalent form" "$T_uic_1000" "$T_uic_10000"
row "xmllint --noout (parse floor)" "$T_xmllint_1000" "$T_xmllint_10000"
row "open project (in process)" "$T_open_1000" "$T_open_10000"
row "save project (in process)" "$T_save_1000" "$T_save_10000"
mrow "peak memory, export tool" "$M_export_1000" "$M_export_10000"
mrow "peak memory, uic" "$M_uic_1000" "$M_uic_10000"
mrow "peak memory, xmllint" "$M_xmllint_1000" "$M_xmllint_10000"

echo
echo "== Ratios (target in brackets)"
r=$(ratio "$T_export_10000" "$T_uic_10000")
printf '%-46s %6s  [<= 0.35]  %s\n' "export / uic, 10,000" "$r" "$(verdict "$r" 0.35)"
r=$(ratio "$T_export_1000" "$T_uic_1000")
printf '%-46s %6s  [<= 0.80]  %s\n' "export / uic, 1,000" "$r" "$(verdict "$r" 0.8)"
r=$(ratio "$T_open_10000" "$T_xmllint_10000")
printf '%-46s %6s  [<= 1.00]  %s\n' "open / xmllint, 10,000" "$r" "$(verdict "$r" 1)"
r=$(ratio "$T_save_10000" "$T_xmllint_10000")
printf '%-46s %6s  [<= 1.00]  %s\n' "save / xmllint, 10,000" "$r" "$(verdict "$r" 1)"
for what in export open save xmllint uic; do
    a=T_${what}_1000
    b=T_${what}_10000
    r=$(ratio "${!b}" "${!a}")
    if [ "$what" = xmllint ] || [ "$what" = uic ]; then
        printf '%-46s %6s\n' "$what growth, 10,000 / 1,000" "$r"
    else
        printf '%-46s %6s  [<= 11.0]  %s\n' "$what growth, 10,000 / 1,000" "$r" "$(verdict "$r" 11)"
    fi
done
printf '%-46s %6s  [<  64.0]  %s\n' "export peak memory, 10,000 (MiB)" "$M_export_10000" \
    "$(verdict "$M_export_10000" 64 strict)"
for n in 1000 10000; do
    a=M_export_$n
    b=M_uic_$n
    r=$(ratio "${!a}" "${!b}")
    printf '%-46s %6s  [<= 1.00]  %s\n' "export / uic peak memory, $n" "$r" "$(verdict "$r" 1)"
done

echo
# Start-up beside Qt Designer's, Open Project, memory and CPU of the designer
# with the 10,000-control project, on a private X display.
RUNS=$RUNS "$ROOT/bench/designer_x11.sh" "$BUILD" "$WORK"

if [ "$MICRO" = 1 ]; then
    echo
    echo "== Google Benchmark cases"
    # shell_bench opens the 10,000-control project made above.
    export BENCH_WORK=$WORK
    for b in "$ROOT"/bench/*_bench.cpp; do
        exe=$BUILD/bench/$(basename "$b" .cpp)
        "$exe" --benchmark_repetitions="$RUNS" --benchmark_report_aggregates_only=true 2>/dev/null |
            grep -E "_median|^Benchmark|^-" || true
    done
fi

if [ "${READ:-1}" = 1 ]; then
    echo
    READ_BUILT=1 BUILD_DIR="$BUILD" RUNS="$RUNS" "$ROOT/bench/read_bench.sh"
fi
