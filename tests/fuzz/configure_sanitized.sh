#!/bin/sh
# Configures the clang build with AddressSanitizer and UndefinedBehaviorSanitizer
# that the fuzz targets and the random-input test share, and prints its folder.
#   tests/fuzz/configure_sanitized.sh <source folder> <build folder>
set -eu
src=$1
build=$2
mkdir -p "$build"
build=$(cd "$build" && pwd)
flags="-g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined"
cmake -S "$src" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" \
  -DQUORVEL_FUZZ=ON -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=OFF >/dev/null
echo "$build"
