#!/usr/bin/env bash
# Builds and runs every benchmark, one after the other; each prints its figures and, where it
# has goals, whether they are met. Exits non-zero when a benchmark missed a goal or failed.
# Figures are only comparable on a quiet machine.
set -uo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
benches=(startup_bench screen_churn_bench request_queue_bench table_bench selfdrive_reply_bench)
targets=()
for bench in "${benches[@]}"; do targets+=(--target "$bench"); done
bash tools/build.sh "${targets[@]}" | tail -n 1
export QT_QPA_PLATFORM=offscreen
status=0
for bench in "${benches[@]}"; do
  echo "== $bench"
  build/bench/"$bench" || status=1
done
exit $status
