#!/usr/bin/env bash
# Rebuilds the interface images in resources/images from the drawings in tools/images.
set -euo pipefail
cd "$(dirname "$0")/../.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -fPIC -O1 tools/images/*.cpp -o "$tmp/draw_images" $(pkg-config --cflags --libs Qt6Gui)
QT_QPA_PLATFORM=offscreen "$tmp/draw_images" resources/images
