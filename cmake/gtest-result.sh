#!/bin/sh
# CTest's check of one GoogleTest test from the result its binary's run left (cmake/gtest-tests.py):
#   gtest-result.sh RESULTS SHARDS TEST KEY   passes, fails (77: skipped) as TEST did
#   gtest-result.sh RESULTS SHARDS            fails when a run of the binary ended in a way no test explains
# A shell rather than Python, and nothing but its builtins: a test suite has a few thousand of
# these, and starting a process is most of what each costs.
show() {
  while IFS= read -r line || [ -n "$line" ]; do
    printf '%s\n' "$line"
  done <"$1"
}
results=$1
shards=$2
if [ $# -ge 4 ]; then
  for shard in "$results"/*of"$shards"; do
    if [ -f "$shard/$4.passed" ]; then
      show "$shard/$4.passed"
      exit 0
    elif [ -f "$shard/$4.skipped" ]; then
      show "$shard/$4.skipped"
      exit 77
    elif [ -f "$shard/$4.failed" ]; then
      show "$shard/$4.failed"
      exit 1
    fi
  done
  echo "$3 has no result: its binary's run never reached it. How the runs ended:"
fi
status=0
index=1
while [ "$index" -le "$shards" ]; do
  shard="$results/${index}of$shards"
  if [ ! -f "$shard/ended" ]; then
    echo "Shard $index of $shards did not run, or was stopped (or the binary was built again since)."
    status=1
  elif [ $# -ge 4 ]; then
    show "$shard/ended"
  elif [ -f "$shard/abnormal" ]; then
    show "$shard/abnormal"
    status=1
  fi
  index=$((index + 1))
done
# A test without a result fails even when every run ended well: it was not run.
[ $# -ge 4 ] && exit 1
exit $status
