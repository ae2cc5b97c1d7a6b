#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#
#   bash tools/test.sh [--sanitize] [--build-only | --no-build]
#
# --sanitize     the address and undefined-behaviour build (build-asan/), without
#                precompiled headers: the developers' run before each stop, not CI's.
# --build-only   install and build, run nothing; --no-build: run the tests of the last build
#                (CI times the two apart).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
build=1
run=1
build_args=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) dir=build-asan; build_args+=(--sanitize) ;;
    --build-only) run=0 ;;
    --no-build) build=0 ;;
    *) echo "tools/test.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done
if [ "$build" = 1 ]; then
  bash tools/install-deps.sh
  # The build's chatter stays in a log; a failed build shows its errors and its last lines.
  log="$(mktemp)"
  trap 'rm -f "$log"' EXIT
  if ! bash tools/build.sh "${build_args[@]}" >"$log" 2>&1; then
    grep -E -A12 'error:|FAILED:|CMake Error' "$log" | head -n 200 || true
    tail -n 40 "$log"
    exit 1
  fi
  tail -n 1 "$log"
fi
[ "$run" = 1 ] || exit 0
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
