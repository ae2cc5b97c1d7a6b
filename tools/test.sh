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
  bash tools/build.sh --quiet "${build_args[@]}"
fi
[ "$run" = 1 ] || exit 0
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
# The tests wait (on servers, timers, other programs) about half of their time: twice as many
# run at once as there are cores, as many as cores in the heavier sanitizer build. MOVANTA_JOBS
# limits them as it limits the build; a run that finds no test fails.
jobs=$(($(nproc) * 2))
[ "$dir" = build-asan ] && jobs=$(nproc)
ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "${MOVANTA_JOBS:-$jobs}"
