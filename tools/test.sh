#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (add --sanitize for the
# address and undefined-behaviour build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
dir=build
[ "${1:-}" = "--sanitize" ] && dir=build-asan
# The build's chatter stays in a log; a failed build shows its errors and its last lines.
log="$(mktemp)"
if ! bash tools/build.sh "$@" >"$log" 2>&1; then
  grep -E -A12 'error:|FAILED:|CMake Error' "$log" | head -n 200 || true
  tail -n 40 "$log"
  exit 1
fi
tail -n 1 "$log"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
