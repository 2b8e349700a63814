#!/bin/sh
# Sets up what is missing, builds the designer and starts it.
set -e
cd "$(dirname "$0")/.."
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target quorvel
# The working folder holds the control library.
exec ./build/designer/quorvel
