#!/usr/bin/env bash
# Runs build/driftleaf on a private virtual X server (Xvfb, with icewm as window manager and
# tray) over the sample notes in resources/demo/, and writes a screenshot to demo.png in the
# folder it is started from. Everything it starts, it stops again by process id.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${DRIFTLEAF_PROGRAM:-$root/build/driftleaf}"
picture="$PWD/demo.png"
[ -x "$program" ] || { echo "No program at $program: run 'make build' first." >&2; exit 1; }

tmp="$(mktemp -d "${TMPDIR:-/tmp}/driftleaf-demo.XXXXXX")"
pids=()
cleanup() {
  local pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid="${pids[i]}"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT

# Waits until the command succeeds, asking again every 50 ms, for at most $1 seconds.
wait_for() {
  local seconds="$1"
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "Timed out waiting for: $*" >&2
      return 1
    fi
    sleep 0.05
  done
}

# The X server picks a free display and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$tmp/display" \
  >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
wait_for 20 grep -q . "$tmp/display"
export DISPLAY=":$(head -n1 "$tmp/display")"

# icewm in a home of its own: it must leave notes where they are stored (also off-screen), keep
# its task bar quiet.
mkdir -p "$tmp/wm-home/.icewm"
cat >"$tmp/wm-home/.icewm/preferences" <<'EOF'
LimitPosition=0
LimitSize=0
TaskBarShowClock=0
TaskBarShowCPUStatus=0
TaskBarShowMEMStatus=0
TaskBarShowNetStatus=0
TaskBarShowMailboxStatus=0
TaskBarShowAPMStatus=0
ShowHelp=0
EOF
wm_env=(env HOME="$tmp/wm-home" ICEWM_PRIVCFG="$tmp/wm-home/.icewm"
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent)
"${wm_env[@]}" icewm >"$tmp/icewm.log" 2>&1 &
pids+=($!)
wait_for 20 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
# A calm, plain desktop background. ImageMagick sets the root window's picture and ends, with
# status 1 even when it succeeded.
display -size 8x8 -window root xc:'#2E4A5C' || true

# The pointer rests on the task bar: a note under it would open to its whole text.
xdotool mousemove 700 790

# The working folder with the sample store under Data/<login name>/.
work="$tmp/work"
store="$work/Data/$(id -un)"
mkdir -p "$store" "$tmp/home" "$tmp/runtime"
chmod 700 "$tmp/runtime"
cp "$root"/resources/demo/*.dat "$store/"
[ -f "$root/resources/construc.ico" ] && cp "$root/resources/construc.ico" "$work/"
notes=$(sed -n 3p "$store/list.dat" | tr -d '\r')

(cd "$work" && exec env HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/runtime" \
  XDG_CONFIG_HOME="$tmp/home/.config" XDG_CACHE_HOME="$tmp/home/.cache" \
  XDG_DATA_HOME="$tmp/home/.local/share" DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent \
  QT_QPA_PLATFORM=xcb "$program") >"$tmp/driftleaf.log" 2>&1 &
pid=$!
pids+=("$pid")

# The windows of the program that the window manager shows.
mapped_notes() {
  local count=0 id
  for id in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -q "= $pid\$" || continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' && count=$((count + 1))
  done
  [ "$count" -eq "$notes" ]
}
# The program's tray icon: a window with _XEMBED_INFO and the program's pid.
tray_icon_docked() {
  local id
  for id in $(xwininfo -root -tree | grep -o '^ *0x[0-9a-f]*'); do
    xprop -id "$id" _XEMBED_INFO _NET_WM_PID 2>/dev/null | grep -q "_NET_WM_PID(CARDINAL) = $pid\$" &&
      xprop -id "$id" _XEMBED_INFO 2>/dev/null | grep -q '^_XEMBED_INFO(' && return 0
  done
  return 1
}
if ! wait_for 30 mapped_notes || ! wait_for 30 tray_icon_docked; then
  cat "$tmp/driftleaf.log" >&2
  exit 1
fi
# Mapped is not yet painted: a moment for the first frames.
sleep 0.5
import -window root "$picture"
echo "Driftleaf on a virtual desktop with $notes sample notes: $picture"
