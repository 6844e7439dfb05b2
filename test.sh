#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test (exit code non-zero on failure).
# ./test.sh --sanitize does the same in build/asan, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: a test that uses freed memory or hits undefined behaviour fails.
set -euo pipefail
cd "$(dirname "$0")"
build=build/test
options=()
if [ "${1:-}" = "--sanitize" ]; then
    shift
    build=build/asan
    options=(-DKALVORA_SANITIZE=ON)
fi
scripts/install-deps.sh
# Compiler cache entries keyed by paths inside the checkout, so that another clone reuses them.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
ninja -C "$build"
cd "$build"
# A test that hangs fails after five minutes instead of holding the run.
ctest --output-on-failure --timeout 300 -j "$(nproc)" "$@"
