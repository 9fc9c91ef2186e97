#!/usr/bin/env bash
# Draws the program icon (resources/construc.svg) at the sizes desktops ask the hicolor icon
# theme for, into resources/icons/driftleaf-<size>.png. The pictures are committed; run this
# only after changing the drawing: scripts/make_icons.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
mkdir -p "$root/resources/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "$root/resources/construc.svg" \
    -o "$root/resources/icons/driftleaf-$size.png"
done
