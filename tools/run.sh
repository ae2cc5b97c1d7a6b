#!/usr/bin/env bash
# Installs what is missing, builds, and starts the app.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh --target movanta | tail -n 1
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: the app runs on Qt's VNC platform; connect a VNC viewer to 127.0.0.1:5900."
  export QT_QPA_PLATFORM="vnc:size=640x1136"
fi
exec build/src/app/movanta "$@"
