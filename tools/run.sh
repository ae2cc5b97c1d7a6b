#!/usr/bin/env bash
# Installs what is missing, builds, starts the stand-in service and the app pointed at it
# (set MOVANTA_HOST_INTERFACE and friends yourself to use other hosts).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh --target movanta --target movanta-standin --target movanta-payapp --target movanta-keymap | tail -n 1
# The app opens the payment app by its program, and the payment app returns through the app's.
export MOVANTA_PAYAPP_PROGRAM="${MOVANTA_PAYAPP_PROGRAM:-$PWD/build/tools/payapp/movanta-payapp}"
export MOVANTA_APP_PROGRAM="${MOVANTA_APP_PROGRAM:-$PWD/build/src/app/movanta}"
# Stops what this script starts: the stand-in and the VNC display's X server.
trap 'kill ${STANDIN_PID:-} ${MOVANTA_XVNC_PID:-} 2>/dev/null || true' EXIT
if [ -z "${MOVANTA_HOST_INTERFACE:-}" ]; then
  source tools/standin/env.sh "${MOVANTA_STANDIN_PORT:-8765}"
  # The stand-in's maps cover six cities; without a position source of its own the user
  # stands in Shanghai.
  export MOVANTA_LOCATION_FIXED="${MOVANTA_LOCATION_FIXED:-31.2204,121.4609}"
  # The SMS codes the stand-in sends (registration, forgotten password) show in this
  # terminal; tail ends with the stand-in.
  tail --pid="$STANDIN_PID" -n +1 -F build/standin.out 2>/dev/null | grep --line-buffered '^sms ' &
fi
source tools/display.sh
build/src/app/movanta "$@"
