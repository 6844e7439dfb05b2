#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (exit code non-zero on failure).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/test
cd build/test
ctest --output-on-failure -j "$(nproc)" "$@"
