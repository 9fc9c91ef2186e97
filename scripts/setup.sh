#!/usr/bin/env bash
# Installs what building, running and testing Driftleaf needs on Debian 12, and nothing twice.
set -euo pipefail

packages=(
  g++ clang make cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libx11-dev libx11-xcb-dev libxtst-dev
  libxfixes-dev
  libgtest-dev libgmock-dev libbenchmark-dev libclang-rt-14-dev
  fonts-liberation
  xvfb xauth icewm xdotool x11-utils imagemagick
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
