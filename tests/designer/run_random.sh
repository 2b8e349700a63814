#!/bin/sh
# The random-input test of the design surface under AddressSanitizer and
# UndefinedBehaviorSanitizer (with leak checking), in the clang build that
# the fuzz targets use.
#   tests/designer/run_random.sh [seconds, default 20] [build folder]
# A failure prints the seed and step; QUORVEL_RANDOM_SEED=<seed>
# QUORVEL_RANDOM_EVENTS=<step> repeats that run.
set -eu

seconds=${1:-20}
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-$src/build-fuzz}
build=$("$src/tests/fuzz/configure_sanitized.sh" "$src" "$build")
cmake --build "$build" --parallel "${JOBS:-4}" --target test_designer_surface_random_test

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# A run that hangs ends with its name, not at CI's limit.
limit=$((seconds + 600))
status=0
QUORVEL_RANDOM_SECONDS=$seconds timeout -k 10 "$limit" "$build/tests/test_designer_surface_random_test" || status=$?
if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
  echo "run_random.sh: the random-input test did not end within $limit s" >&2
fi
exit "$status"
