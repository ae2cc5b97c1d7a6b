#!/usr/bin/env bash
# Fails when a C++ file of the repository is not as clang-format (.clang-format) writes it.
# With --changed, only the files that differ from main (or from the last commit on main).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--changed" ]; then
  base=$(git merge-base HEAD main 2>/dev/null || true)
  [ -z "$base" ] || [ "$base" = "$(git rev-parse HEAD)" ] && base=HEAD~1
  mapfile -t files < <(git diff --name-only --diff-filter=ACMR "$base" -- '*.h' '*.cpp' 2>/dev/null || true)
else
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
[ ${#files[@]} -eq 0 ] && exit 0
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "Format these files with: clang-format -i <file>"
  exit 1
fi
