#!/bin/sh
# Builds the fuzz targets with clang (a build folder of their own) and runs
# each over its seeds, the shipped control definitions and its regression
# cases, then fuzzes for a while.
#   tests/fuzz/run_fuzz.sh [seconds per target, default 50] [build folder]
# A crash leaves its input in <build folder>/artifacts and fails the script;
# copy it into tests/fuzz/regressions/<target>/ once it is fixed. What the
# run found stays in <build folder>/corpus/<target> (merge it into
# tests/fuzz/corpus/<target> with the target's -merge=1 to keep it).
set -eu

seconds=${1:-50}
src=$(cd "$(dirname "$0")/../.." && pwd)
build=${2:-$src/build-fuzz}
build=$("$src/tests/fuzz/configure_sanitized.sh" "$src" "$build")
cmake --build "$build" --target fuzz_definition_reader fuzz_project_reader fuzz_design_check

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# Runs a fuzz target; one that hangs ends with its name, not at CI's limit.
limited() {
  limit=$1
  shift
  status=0
  timeout -k 10 "$limit" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "run_fuzz.sh: $1 did not end within $limit s" >&2
  fi
  return "$status"
}

run_target() {
  target=$1 name=$2 extra=$3
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/corpus" "$work/controls" "$build/artifacts"
  cp "$src/tests/fuzz/seeds/$name"/* "$work/corpus/" 2>/dev/null || true
  cp "$src/tests/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  if [ -n "$extra" ] && [ -d "$src/$extra" ]; then
    find "$src/$extra" \( -name '*.xml' -o -name '*.wfpr' \) | while read -r f; do
      cp "$f" "$work/corpus/$(echo "$f" | sed "s|$src/||; s|/|_|g")"
    done
  fi
  regressions="$src/tests/fuzz/regressions/$name"
  # Relative picture paths of the inputs resolve below this empty folder.
  dict=
  [ -f "$src/tests/fuzz/$name.dict" ] && dict="-dict=$src/tests/fuzz/$name.dict"
  cd "$work"
  limited 600 "$build/tests/fuzz/$target" -runs=0 -artifact_prefix="$build/artifacts/$name-" \
    "$work/corpus" "$regressions"
  limited $((seconds + 600)) "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$name-" -print_final_stats=1 \
    $dict "$work/corpus" "$regressions"
  cd "$src"
  rm -rf "$build/corpus/$name"
  mkdir -p "$build/corpus"
  mv "$work/corpus" "$build/corpus/$name"
  rm -rf "$work"
  trap - EXIT
}

run_target fuzz_definition_reader definition controls
run_target fuzz_project_reader project sample
run_target fuzz_design_check code ""
