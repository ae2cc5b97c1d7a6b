#!/usr/bin/env bash
# Rebuilds the interface images in resources/images (and the map kit's markers in
# resources/MapKit.bundle) from the drawing programs tools/images/draw_*.cpp.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for source in tools/images/draw_*.cpp; do
  program="$tmp/$(basename "$source" .cpp)"
  g++ -std=c++20 -fPIC -O1 -Itools/images "$source" -o "$program" $(pkg-config --cflags --libs Qt6Gui)
  QT_QPA_PLATFORM=offscreen "$program" resources/images
done
