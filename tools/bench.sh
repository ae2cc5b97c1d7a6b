#!/usr/bin/env bash
# Builds and runs every benchmark under bench/, one after the other (start-up and screen churn
# first); each prints its figures and, where it has goals, whether they are met. Exits non-zero
# when a benchmark missed a goal or failed. Figures are only comparable on a quiet machine.
# A build that fails stops it with the compiler's errors: the benchmarks of the last build that
# worked would measure code that is no longer there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh --quiet
export QT_QPA_PLATFORM=offscreen
status=0
for bench in build/bench/startup_bench build/bench/screen_churn_bench $(ls build/bench/*_bench | sort); do
  case " ${done_benches:-} " in *" $bench "*) continue ;; esac
  done_benches="${done_benches:-} $bench"
  echo "== $(basename "$bench")"
  "$bench" || status=1
done
# Start-up's functions are laid out by the list the link is given, which drops names that no
# longer exist without a word: the start-up figures hold only while it still places them.
echo "== start-up link order"
python3 tools/startup_order.py --check build || status=1
exit $status
