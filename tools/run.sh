#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service and the app pointed at it
# (set MOVANTA_HOST_INTERFACE and friends yourself to use other hosts).
# The terminal shows the stand-in's SMS codes and the app's own messages; all the app writes to
# its error output, the web engine's and TLS's messages too, goes to build/movanta.log.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every program this run starts carries its mark in its environment, those started detached
# too (the payment app, and the app it returns through): on every way out (the end of the app,
# Ctrl-C, a failure) each is stopped, and this waits until they are gone.
export MOVANTA_RUN_MARK="run.sh.$$.$RANDOM"
run_started=()
find_started() {
  local file pid entries
  run_started=()
  for file in /proc/[0-9]*/environ; do
    pid="${file#/proc/}"
    pid="${pid%/environ}"
    if [ "$pid" = "$$" ] || ! mapfile -d '' entries 2>/dev/null <"$file"; then
      continue
    fi
    if [[ " ${entries[*]-} " == *" MOVANTA_RUN_MARK=$MOVANTA_RUN_MARK "* ]]; then
      run_started+=("$pid")
    fi
  done
}
stop_started() {
  local round signal=TERM
  for round in $(seq 50); do
    find_started
    [ ${#run_started[@]} -gt 0 ] || return 0
    # Three seconds to end in good order (Xvnc takes its lock files away), then no choice.
    [ "$round" -le 30 ] || signal=KILL
    kill -s "$signal" "${run_started[@]}" 2>/dev/null || true
    sleep 0.1
  done
}
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

bash tools/install-deps.sh
bash tools/build.sh --quiet --target movanta --target movanta-standin --target movanta-payapp --target movanta-keymap
# The app opens the payment app by its program, and the payment app returns through the app's.
export MOVANTA_PAYAPP_PROGRAM="${MOVANTA_PAYAPP_PROGRAM:-$PWD/build/tools/payapp/movanta-payapp}"
export MOVANTA_APP_PROGRAM="${MOVANTA_APP_PROGRAM:-$PWD/build/src/app/movanta}"
# What the terminal shows: the SMS codes the stand-in sends (registration, forgotten password),
# and the app's own messages, its Qt messages of no category ("[default]" below: Qt's own
# categories and the web pages' are chatter) and the lines it writes itself ("movanta: ...").
app_log=build/movanta.log
shown=("$app_log")
if [ -z "${MOVANTA_HOST_INTERFACE:-}" ]; then
  # Without the stand-in the app would reach the hosts of resources/settings.json: stop.
  source tools/standin/env.sh "${MOVANTA_STANDIN_PORT:-8765}" || exit 1
  # The stand-in's maps cover six cities; without a position source of its own the user
  # stands in Shanghai.
  export MOVANTA_LOCATION_FIXED="${MOVANTA_LOCATION_FIXED:-31.2204,121.4609}"
  shown+=(build/standin.out)
fi
source tools/display.sh || exit 1
: >"$app_log"
echo "The app's error output (the web engine's and TLS's messages too) goes to $app_log."
tail -q -n +1 -F "${shown[@]}" 2>/dev/null \
  | sed -u -n -e '/^sms /p' -e 's/^\[default\] //p' -e '/^movanta: /p' &
status=0
QT_MESSAGE_PATTERN='[%{category}] %{message}' build/src/app/movanta "$@" 2>>"$app_log" || status=$?
if [ "$status" != 0 ]; then
  echo "The app ended with status $status; the end of $app_log:" >&2
  tail -n 20 "$app_log" >&2
fi
exit "$status"
