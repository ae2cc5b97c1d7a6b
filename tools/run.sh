#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service and the app pointed at it
# (set MOVANTA_HOST_INTERFACE and friends yourself to use other hosts).
# The terminal shows the stand-in's SMS codes and what it says of itself, and the app's own
# messages; all the app writes to its error output, the web engine's and TLS's messages too, goes
# to build/movanta.log, and the rest of the stand-in's to build/standin.out.err.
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
    [ ${#run_started[@]} -gt 0 ] || break
    # Three seconds to end in good order (Xvnc takes its lock files away), then no choice.
    [ "$round" -le 30 ] || signal=KILL
    kill -s "$signal" "${run_started[@]}" 2>/dev/null || true
    sleep 0.1
  done
  rm -rf "$run_dir"
}
# This run's own folder: the runtime folder Qt wants (a terminal without a desktop session has
# none, and every Qt program would say so), and the home the web engine finds its trust in.
run_dir="$(mktemp -d "${TMPDIR:-/tmp}/movanta-run.XXXXXX")"
trap stop_started EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$run_dir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

bash tools/install-deps.sh
bash tools/build.sh --quiet --target movanta --target movanta-standin --target movanta-payapp --target movanta-keymap
# The app opens the payment app by its program, and the payment app returns through the app's.
export MOVANTA_PAYAPP_PROGRAM="${MOVANTA_PAYAPP_PROGRAM:-$PWD/build/tools/payapp/movanta-payapp}"
export MOVANTA_APP_PROGRAM="${MOVANTA_APP_PROGRAM:-$PWD/build/src/app/movanta}"
# What the terminal shows: the SMS codes the stand-in sends (registration, forgotten password),
# and the app's own messages, each beginning "movanta: ", whether it writes them itself or as Qt
# messages ("[default] movanta: ..."). Qt's libraries speak in that category too ("Sandboxing
# disabled by user." from the web engine at every start): that, like every other category and
# the web pages' chatter, stays in the log.
app_log=build/movanta.log
shown=("$app_log")
if [ -z "${MOVANTA_HOST_INTERFACE:-}" ]; then
  # Without the stand-in the app would reach the hosts of resources/settings.json: stop. It keeps
  # what it was told (the session the app still holds, the orders booked) for the next run.
  standin_port="${MOVANTA_STANDIN_PORT:-8765}"
  source tools/standin/env.sh "$standin_port" "$PWD/build/standin-state-$standin_port.json" || exit 1
  # The web engine trusts the certificates of the store in its home (~/.pki/nssdb), not the
  # app's setting: the app gets a home of this run's whose store holds the stand-in's
  # certificate, as the app trusts it, and keeps its own folders and X authority where they are.
  engine_home="$run_dir/home"
  mkdir -p "$engine_home/.pki/nssdb"
  certutil -N -d "sql:$engine_home/.pki/nssdb" --empty-password
  IFS=: read -r -a trusted <<<"$MOVANTA_NET_TRUSTEDCERTIFICATES"
  for n in "${!trusted[@]}"; do
    certutil -A -d "sql:$engine_home/.pki/nssdb" -n "movanta-standin-$n" -t "C,," -i "${trusted[$n]}"
  done
  export XDG_DATA_HOME="${XDG_DATA_HOME:-$HOME/.local/share}" XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$HOME/.config}" \
    XDG_CACHE_HOME="${XDG_CACHE_HOME:-$HOME/.cache}" XDG_STATE_HOME="${XDG_STATE_HOME:-$HOME/.local/state}" \
    XAUTHORITY="${XAUTHORITY:-$HOME/.Xauthority}"
  # The stand-in's maps cover six cities; without a position source of its own the user
  # stands in Shanghai.
  export MOVANTA_LOCATION_FIXED="${MOVANTA_LOCATION_FIXED:-31.2204,121.4609}"
  shown+=(build/standin.out)
fi
source tools/display.sh || exit 1
: >"$app_log"
echo "The app's error output (the web engine's and TLS's messages too) goes to $app_log."
tail -q -n +1 -F "${shown[@]}" 2>/dev/null \
  | sed -u -n -e '/^sms /p' -e 's/^\[default\] \(movanta: \)/\1/' -e '/^movanta: /p' &
# What the stand-in says of itself, each line beginning "stand-in: ": a state file it could not
# read (the earlier runs' sessions and orders gone from this one) and where it set it aside, a
# state it cannot write. Read apart from the rest, since its own Qt messages begin "movanta: ".
if [ -n "${STANDIN_PID:-}" ]; then
  tail -n +1 -F build/standin.out.err 2>/dev/null | sed -u -n '/^stand-in: /p' &
fi
status=0
HOME="${engine_home:-$HOME}" QT_MESSAGE_PATTERN='[%{category}] %{message}' build/src/app/movanta "$@" 2>>"$app_log" \
  || status=$?
if [ "$status" != 0 ]; then
  echo "The app ended with status $status; the end of $app_log:" >&2
  tail -n 20 "$app_log" >&2
fi
exit "$status"
