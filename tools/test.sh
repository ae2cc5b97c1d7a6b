#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (add --sanitize for the
# address and undefined-behaviour build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-asan
bash tools/build.sh "$@" | tail -n 1
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
