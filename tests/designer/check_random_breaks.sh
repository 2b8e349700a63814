#!/bin/sh
# Does the random-input test of the design surface still find the faults it
# exists for? Each patch in tests/designer/breaks/ takes one mend of the
# design surface back. In a scratch copy of the working tree, this applies
# them one at a time, builds only the random test, and runs it as the test
# command does: through ctest (the normal build) and for a few seconds
# under the sanitizers (run_random.sh). Each run has a seed of its own, as
# in CI; the report says per break and run whether it was caught, with the
# seed that repeats it and the steps it ran (or the step that failed).
#   tests/designer/check_random_breaks.sh [runs per break, default 1]
# SCRATCH: folder for the copy and its builds (default: a new temporary
# folder, removed at the end); SANITIZED_SECONDS: length of the sanitizer
# run (default 20, as in the test command).
set -eu

src=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-1}
seconds=${SANITIZED_SECONDS:-20}
if [ -n "${SCRATCH:-}" ]; then
    scratch=$SCRATCH
    mkdir -p "$scratch"
else
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
fi
copy=$scratch/src
log=$scratch/log
mkdir -p "$log"

echo "copying the working tree to $copy"
rm -rf "$copy"
mkdir -p "$copy"
# Tracked and new files as they stand (a tracked file deleted meanwhile is
# skipped), never the build folders.
(cd "$src" && git ls-files -z --cached --others --exclude-standard |
    tar --null -T - --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$copy"

if command -v ccache >/dev/null 2>&1; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log/configure.txt" 2>&1

target=test_designer_surface_random_test
# The seed a run printed when it began (a crash prints nothing else), and
# the steps it ran, or the step that failed.
seed_of() { sed -n 's/^.*QUORVEL_RANDOM_SEED=\([0-9]*\)$/\1/p' "$1" | head -n 1; }
steps_of() { sed -n 's/^.*seed [0-9]*: \([0-9]*\) steps.*/, \1 steps/p' "$1" | head -n 1; }
step_of() { sed -n 's/.*QUORVEL_RANDOM_EVENTS=\([0-9]*\).*/ at step \1/p' "$1" | head -n 1; }

# One run each way; prints "caught" or "missed" with the seed.
run_ctest() {
    out=$log/$1-ctest-$2.txt
    if ! cmake --build "$copy/build" --target "$target" >"$out" 2>&1; then
        echo "build failed (see $out)"
        return
    fi
    # Verbose, so that a passing run shows its seed and steps too.
    if ctest --test-dir "$copy/build" -R '^SurfaceRandomTest\.' -V --timeout 900 >>"$out" 2>&1; then
        echo "missed (seed $(seed_of "$out")$(steps_of "$out"))"
    else
        echo "caught (seed $(seed_of "$out")$(step_of "$out"))"
    fi
}
run_sanitized() {
    out=$log/$1-sanitized-$2.txt
    if timeout 3600 "$copy/tests/designer/run_random.sh" "$seconds" "$copy/build-fuzz" >"$out" 2>&1; then
        echo "missed (seed $(seed_of "$out")$(steps_of "$out"))"
    elif grep -q '^QUORVEL_RANDOM_SEED=' "$out"; then
        echo "caught (seed $(seed_of "$out")$(step_of "$out"))"
    else
        echo "build failed (see $out)"
    fi
}

status=0
echo "as it stands (every run must pass):"
for i in $(seq 1 "$runs"); do
    # Unbroken, a run that finds nothing passed.
    a=$(run_ctest none "$i" | sed 's/^missed/passed/; s/^caught/FAILED/')
    b=$(run_sanitized none "$i" | sed 's/^missed/passed/; s/^caught/FAILED/')
    echo "  ctest: $a; sanitizers ${seconds} s: $b"
    case "$a $b" in *FAILED*|*failed*) status=1 ;; esac
done

for patch in "$src"/tests/designer/breaks/*.patch; do
    name=$(basename "$patch" .patch)
    if ! patch -d "$copy" -p1 --forward --quiet <"$patch" >"$log/$name-apply.txt" 2>&1; then
        echo "$name: the patch no longer applies (see $log/$name-apply.txt)"
        status=1
        continue
    fi
    echo "$name taken back:"
    for i in $(seq 1 "$runs"); do
        a=$(run_ctest "$name" "$i")
        b=$(run_sanitized "$name" "$i")
        echo "  ctest: $a; sanitizers ${seconds} s: $b"
        case "$a $b" in *missed*|*failed*) status=1 ;; esac
    done
    patch -d "$copy" -p1 -R --quiet <"$patch"
done
[ -n "${SCRATCH:-}" ] && echo "logs in $log"
exit $status
