#!/usr/bin/env bash
# Installs what is missing, builds the client and starts it on the private local database.
# ./run.sh --stop-local-server stops that database.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/release kalvora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "No display found: starting under Xvfb (set DISPLAY to use your own)." >&2
    exec xvfb-run -a -s "-screen 0 1600x1000x24" build/release/kalvora "$@"
fi
exec build/release/kalvora "$@"
