#!/usr/bin/env bash
# Installs what building, running, testing and packaging Driftleaf needs on Debian 12, and
# nothing twice: every program a test, benchmark or script starts is listed here.
set -euo pipefail

packages=(
  # building
  g++ clang make cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libx11-dev libx11-xcb-dev libxtst-dev
  libxfixes-dev libxi-dev
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  # the fonts the tests measure and whose faces the font dialog's tests pick (DejaVu's oblique
  # and condensed faces are in its extra package)
  fonts-liberation fonts-dejavu-core fonts-dejavu-extra
  # the end-to-end tests, the benchmarks and the demo: X server, window manager, input, pictures,
  # monitors laid over the screen (xrandr), a session bus for the tray's StatusNotifierItem
  xvfb xauth icewm openbox trayer xdotool x11-utils x11-xserver-utils imagemagick
  # a Wayland desktop with XWayland for the end-to-end test there (weston does not bring it)
  weston xwayland
  dbus-daemon dbus-bin
  # checking the installed desktop entry and metainfo
  desktop-file-utils appstream
  # `make package` (dpkg-shlibdeps reads the binary's needs; file tells CPack it is ELF), lintian
  dpkg-dev file lintian
  # scripts/fresh-debian.sh, and scripts/make_icons.sh
  debootstrap librsvg2-bin
  # the store's tests that act as a second local user (useradd)
  passwd
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
