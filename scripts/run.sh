#!/usr/bin/env bash
# Starts Driftleaf in the current folder on the user's display.
set -eu
if [ -z "${DISPLAY:-}" ]; then
  if [ -n "${WAYLAND_DISPLAY:-}" ]; then
    echo "Driftleaf needs an X11 display: this Wayland session has no XWayland (DISPLAY is not set). Start XWayland, or log in to an X11 session." >&2
  else
    echo "No display to show the notes on (DISPLAY is not set); 'make demo' runs Driftleaf on a private virtual X server and writes demo.png." >&2
  fi
  exit 1
fi
# Notes need absolute screen positions: under Wayland the program runs through XWayland.
export QT_QPA_PLATFORM=xcb
exec "$(dirname "$0")/../build/driftleaf"
