#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --sanitize); --configure-only stops
# after configuring (CI's checks read the layer table the configure writes). --quiet, first,
# keeps the build's chatter in a log and prints nothing, or on a failure its errors and last
# lines.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--quiet" ]; then
  shift
  log="$(mktemp)"
  trap 'rm -f "$log"' EXIT
  if ! bash tools/build.sh "$@" >"$log" 2>&1; then
    grep -E -A12 'error:|FAILED:|CMake Error' "$log" | head -n 200 || true
    tail -n 40 "$log"
    exit 1
  fi
  exit 0
fi
dir=build
flags=()
configure_only=0
if [ "${1:-}" = "--configure-only" ]; then
  configure_only=1
  shift
fi
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  # Without precompiled headers, so that a missing include shows.
  flags+=(-DMOVANTA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DMOVANTA_PCH=OFF)
  shift
else
  # CI (CI=true) builds without debug information at -O1 (cmake/MovantaToolchain.cmake);
  # MOVANTA_BUILD_TYPE names another type.
  default_type=RelWithDebInfo
  [ "${CI:-}" = true ] && default_type=CI
  flags+=(-DCMAKE_BUILD_TYPE="${MOVANTA_BUILD_TYPE:-$default_type}")
fi
# MOVANTA_WERROR=1 (as in CI) makes every warning an error.
flags+=(-DMOVANTA_WERROR="$([ "${MOVANTA_WERROR:-0}" = 1 ] && echo ON || echo OFF)")
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
if [ "$configure_only" = 1 ]; then
  echo "$dir"
  exit 0
fi
# New headers found by the source globs do not always wake moc; make it look again.
find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
# The compiler cache (when installed) is shared by every checkout of the repository; it takes
# precompiled headers when told that their macros and time stamps do not matter.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS="pch_defines,time_macros"
cmake --build "$dir" --parallel "${MOVANTA_JOBS:-$(nproc)}" "$@"
echo "$dir"
