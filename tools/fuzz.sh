#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang under the address and undefined-behaviour
# sanitizers (build-fuzz/), collects their seeds and dictionaries (tools/fuzz_seeds.py) and
# runs each for a number of inputs or a time (tools/fuzz_run.py), printing per target the
# inputs run, the coverage reached and anything found.
#
#   bash tools/fuzz.sh [--runs N] [--time SECONDS] [--jobs N] [TARGET...]
#
# --runs N      inputs per target (default 100000); --time caps each target's seconds.
# --jobs N      targets fuzzed at once (default and most 3: the machine is shared).
# CI does not fuzz (it replays the kept inputs through fuzz_tests): run this before each stop
# for the targets a change touched, and for at least 1000000 inputs on a new target.
# A finding is written to build-fuzz/fuzz-work/findings/<target>/; mend it, then keep the
# (minimised) input as tests/fixtures/fuzz/<target>/<fault-name> for the replay test.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=100000
time_limit=0
jobs=3
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --time) time_limit="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ "$jobs" -gt 3 ] && jobs=3
bash tools/install-deps.sh

probe_dir="$(mktemp -d)"
trap 'rm -rf "$probe_dir"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe_dir/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 \
  || ! clang++ -fsanitize=fuzzer,address,undefined "$probe_dir/probe.cpp" -o "$probe_dir/probe" >/dev/null 2>&1; then
  echo "fuzzing needs clang with libFuzzer (Debian: clang, libclang-rt-14-dev; tools/install-deps.sh installs them)" >&2
  exit 2
fi

dir=build-fuzz
# MOVANTA_WERROR=1 (as in CI) makes every warning an error here too.
werror="$([ "${MOVANTA_WERROR:-0}" = 1 ] && echo ON || echo OFF)"
# Without precompiled headers, as the other sanitizer build; the files of each library compile
# together (as in CI), which takes a cold build under the sanitizers to about a third.
CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DMOVANTA_FUZZ=ON -DMOVANTA_BUILD_TESTS=OFF \
  -DMOVANTA_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOVANTA_PCH=OFF -DMOVANTA_UNITY=ON \
  -DMOVANTA_WERROR="$werror" >/dev/null
find "$dir" -path '*_autogen/timestamp' -delete 2>/dev/null || true
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
build_targets=()
if [ ${#targets[@]} -eq 0 ]; then
  build_targets+=(movanta_fuzz)
else
  for t in "${targets[@]}"; do build_targets+=("fuzz_$t"); done
fi
# Seeds come from the stand-in service; the normal build's one does, else one is built here.
standin=build/tools/standin/movanta-standin
if [ ! -x "$standin" ]; then
  standin="$dir/tools/standin/movanta-standin"
  build_targets+=(movanta-standin)
fi
build_jobs="${MOVANTA_JOBS:-3}"
[ "$build_jobs" -gt 3 ] && build_jobs=3
cmake --build "$dir" --parallel "$build_jobs" $(printf -- '--target %s ' "${build_targets[@]}")

work="$dir/fuzz-work"
python3 tools/fuzz_seeds.py --standin "$standin" --out "$work" "${targets[@]}"
python3 tools/fuzz_run.py --bin "$dir/fuzz" --work "$work" --runs "$runs" --time "$time_limit" \
  --jobs "$jobs" "${targets[@]}"
