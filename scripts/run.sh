#!/usr/bin/env bash
# Starts Driftleaf in the current folder on the user's display.
set -eu
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to show the notes on (DISPLAY is not set); 'make demo' runs Driftleaf on a private virtual X server and writes demo.png." >&2
  exit 1
fi
# Notes need absolute screen positions: under Wayland the program runs through XWayland.
export QT_QPA_PLATFORM=xcb
exec "$(dirname "$0")/../build/driftleaf"
