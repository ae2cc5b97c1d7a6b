#!/usr/bin/env bash
# Installs every Debian package the build, the app and the tests need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git clang-format ccache python3
  # Faster linkers than the default (the build takes the first it finds; lld also links the app
  # with its start-up code side by side); clang and its libFuzzer runtime build the fuzz targets
  # (tools/fuzz.sh).
  mold lld clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools libqt6opengl6-dev
  qt6-webengine-dev qt6-positioning-dev qt6-httpserver-dev qt6-websockets-dev qt6-l10n-tools libxkbcommon-dev
  libqt6svg6 qt6-qpa-plugins
  libplist-dev libicu-dev libssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-noto-cjk openssl python3
  # The VNC display run.sh gives the app on a machine without one (tools/display.sh).
  tigervnc-standalone-server
  # The helper that keeps the VNC display's keycodes free (tools/keymap) talks to X through XCB.
  libxcb1-dev
  # certutil: run.sh gives the web engine's own trust store the stand-in's certificate.
  libnss3-tools
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
