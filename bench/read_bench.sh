#!/bin/bash
# The reading benchmarks, each beside xmllint on the same files:
# - the XML reader (bench/xml_read, whole process) on a file with one 16 MB
#   attribute, one with a 16 MB comment, and the 10,000-control project of
#   run_bench.sh; xmllint --noout --huge on each, whole process; target: at
#   most xmllint's time on each;
# - the control library of 1,000, 3,000 and 10,000 definitions in one
#   category folder loaded into the designer's palette (in process,
#   bench/library_load: definitions, icons, buttons); xmllint --noout on the
#   same files; targets: linear (three times the definitions at most 3.3
#   times the time, ten times at most 11 times) and at most 5 times
#   xmllint's parse of the files (each is also turned into a definition, and
#   its icon decoded into a palette button).
# Prints medians of RUNS runs (default 5, at least 5) and the ratios.
#
#   bench/read_bench.sh                   # builds in build-release
#   RUNS=9 BUILD_DIR=/tmp/rel bench/read_bench.sh
# run_bench.sh runs it after its own cases (READ=0 there leaves it out).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD_DIR:-$ROOT/build-release}
RUNS=${RUNS:-5}
LIBRARIES="1000 3000 10000"

for tool in xmllint cmake ninja; do
    command -v "$tool" >/dev/null 2>&1 || { echo "read_bench.sh: $tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done
[ "$RUNS" -ge 5 ] || { echo "read_bench.sh: RUNS must be at least 5" >&2; exit 1; }
export QT_QPA_PLATFORM=offscreen
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
fi

if [ "${READ_BUILT:-0}" != 1 ]; then
    echo "== Building (Release) in $BUILD"
    LOG=$(mktemp)
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=ON >"$LOG" 2>&1 ||
        { cat "$LOG" >&2; exit 1; }
    cmake --build "$BUILD" --target xml_read library_load make_projects >"$LOG" 2>&1 || { tail -40 "$LOG" >&2; exit 1; }
    rm -f "$LOG"
fi

WORK=$BUILD/bench-work/read
mkdir -p "$WORK"
echo "== Files in $WORK"
sixteen=$((16 * 1024 * 1024))
{ printf '<r a="'; head -c "$sixteen" /dev/zero | tr '\0' 'x'; printf '"/>'; } >"$WORK/attribute.xml"
{ printf '<r><!--'; head -c "$sixteen" /dev/zero | tr '\0' 'x'; printf -- '--></r>'; } >"$WORK/comment.xml"
PROJECT=$BUILD/bench-work/n10000/bench.wfpr
if [ ! -f "$PROJECT" ]; then
    "$BUILD/bench/make_projects" "$WORK" "$ROOT" 10000 >/dev/null
    PROJECT=$WORK/n10000/bench.wfpr
fi

median() {
    sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# wall NAME COMMAND...: the median wall time of RUNS runs of the whole
# process in T_NAME.
wall() {
    local name=$1 times="" i start end
    shift
    for ((i = 0; i < RUNS; i++)); do
        start=$(date +%s%N)
        "$@" >/dev/null 2>"$WORK/err.txt" || { echo "read_bench.sh: failed: $*" >&2; cat "$WORK/err.txt" >&2; exit 1; }
        end=$(date +%s%N)
        times="$times $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", (b - a) / 1e9 }')"
    done
    printf -v "T_$name" '%s' "$(printf '%s\n' $times | median)"
}
# Every definition file of a library, to xmllint in as few processes as the
# command line allows.
lint_library() { find "$1" -name '*.xml' -print0 | xargs -0 xmllint --noout; }

# The reader as a whole process too, one load each, as xmllint runs.
declare -A READER
wall read_attribute "$BUILD/bench/xml_read" 1 "$WORK/attribute.xml"
wall read_comment "$BUILD/bench/xml_read" 1 "$WORK/comment.xml"
wall read_project "$BUILD/bench/xml_read" 1 "$PROJECT"
READER[$WORK/attribute.xml]=$T_read_attribute
READER[$WORK/comment.xml]=$T_read_comment
READER[$PROJECT]=$T_read_project
wall lint_attribute xmllint --noout --huge "$WORK/attribute.xml"
wall lint_comment xmllint --noout --huge "$WORK/comment.xml"
wall lint_project xmllint --noout --huge "$PROJECT"

# shellcheck disable=SC2086
"$BUILD/bench/library_load" "$WORK" "$ROOT" "$RUNS" $LIBRARIES >"$WORK/library.txt" 2>"$WORK/library_err.txt" ||
    { cat "$WORK/library_err.txt" >&2; exit 1; }
declare -A LOAD
while read -r n seconds; do LOAD[$n]=$seconds; done <"$WORK/library.txt"
for n in $LIBRARIES; do wall "lint_lib$n" lint_library "$WORK/lib$n"; done

ms() { awk -v s="$1" 'BEGIN { printf "%9.1f ms", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "inf" }'; }
verdict() { awk -v v="$1" -v l="$2" 'BEGIN { print v <= l ? "ok" : "MISSED" }'; }
line() { printf '%-46s %6s  [<= %5s]  %s\n' "$1" "$2" "$3" "$(verdict "$2" "$3")"; }

echo
echo "== Reading, medians of $RUNS runs (the reader and xmllint whole process, the library load in process)"
printf '%-34s %14s %14s\n' "" "reader" "xmllint"
printf '%-34s %s    %s\n' "one 16 MB attribute" "$(ms "${READER[$WORK/attribute.xml]}")" "$(ms "$T_lint_attribute")"
printf '%-34s %s    %s\n' "one 16 MB comment" "$(ms "${READER[$WORK/comment.xml]}")" "$(ms "$T_lint_comment")"
printf '%-34s %s    %s\n' "the 10,000-control project" "$(ms "${READER[$PROJECT]}")" "$(ms "$T_lint_project")"
printf '%-34s %14s %14s\n' "control library" "load" "xmllint"
for n in $LIBRARIES; do
    a=T_lint_lib$n
    printf '%-34s %s    %s\n' "$n definitions" "$(ms "${LOAD[$n]}")" "$(ms "${!a}")"
done

echo
echo "== Ratios (target in brackets)"
line "reader / xmllint, 16 MB attribute" "$(ratio "${READER[$WORK/attribute.xml]}" "$T_lint_attribute")" 1.00
line "reader / xmllint, 16 MB comment" "$(ratio "${READER[$WORK/comment.xml]}" "$T_lint_comment")" 1.00
line "reader / xmllint, 10,000 controls" "$(ratio "${READER[$PROJECT]}" "$T_lint_project")" 1.00
line "library growth, 3,000 / 1,000" "$(ratio "${LOAD[3000]}" "${LOAD[1000]}")" 3.3
line "library growth, 10,000 / 1,000" "$(ratio "${LOAD[10000]}" "${LOAD[1000]}")" 11.0
for n in $LIBRARIES; do
    a=T_lint_lib$n
    line "library load / xmllint, $n" "$(ratio "${LOAD[$n]}" "${!a}")" 5.0
done
printf '%-46s %6s\n' "xmllint growth, 10,000 / 1,000" "$(ratio "$T_lint_lib10000" "$T_lint_lib1000")"
