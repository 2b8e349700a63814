#!/bin/sh
# Sets up what is missing, builds everything and runs every test.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build
# Every test has a time limit of its own; --timeout is the limit of any
# that a build folder configured otherwise would leave without one.
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 900
# Each fuzz target briefly: its seeds, its regression cases, then 40 s.
./tests/fuzz/run_fuzz.sh 40
# The random-input test of the design surface under the sanitizers, briefly.
./tests/designer/run_random.sh 20
