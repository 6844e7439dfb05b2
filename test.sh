#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (exit code non-zero on failure).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
# Compiler cache entries keyed by paths inside the checkout, so that another clone reuses them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build/test
cd build/test
ctest --output-on-failure -j "$(nproc)" "$@"
