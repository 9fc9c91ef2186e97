#!/usr/bin/env bash
# Proves that a new machine can build, test, package and install Driftleaf: makes a clean
# Debian 12 root with `debootstrap --variant=minbase bookworm`, adds git and make by hand, clones
# the committed HEAD of this repository into it and runs there, as root:
#   make test        every test, after scripts/setup.sh installed what they need
#   make run         without a display: must stop at the point of needing one
#   make package     the Debian package, then lintian on it
# and in a second, untouched copy of the clean root (ROOT-package), which has none of the build's
# packages: `apt-get install ./driftleaf_….deb`, `driftleaf --version`, `driftleaf --help`.
# Usage (as root): scripts/fresh-debian.sh [ROOT]   (ROOT and ROOT-package must not exist yet;
# default /var/tmp/driftleaf-fresh-debian). JOBS=N limits parallel jobs. Both roots are left in
# place for a look afterwards; the logs are in ROOT/var/log/driftleaf-proof/.
set -euo pipefail

root="${1:-/var/tmp/driftleaf-fresh-debian}"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"
repo="$(cd "$(dirname "$0")/.." && pwd)"

[ "$(id -u)" -eq 0 ] || { echo "Run as root: debootstrap and chroot need it." >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "No debootstrap: run scripts/setup.sh first." >&2; exit 1; }
case "$root" in
  /*) ;;
  *) echo "ROOT must be an absolute path: $root" >&2; exit 1 ;;
esac
case "$root/" in
  "$repo"/*) echo "ROOT must lie outside the repository: $root" >&2; exit 1 ;;
esac
package_root="$root-package"
for r in "$root" "$package_root"; do
  [ ! -e "$r" ] || { echo "$r exists already: remove it or name another root." >&2; exit 1; }
done
commit="$(git -C "$repo" rev-parse HEAD)"
git -C "$repo" diff --quiet HEAD || echo "Note: uncommitted changes are not part of the proof." >&2

mounted=()
unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
}
trap unmount_all EXIT
mount_in() {  # mount_in ROOT TARGET MOUNT-ARGUMENTS…
  local target="$1$2"
  shift 2
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

step() { printf '\n=== %s\n' "$*"; }

step "debootstrap --variant=minbase bookworm $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/dev/null
cp -a "$root" "$package_root"
logs="$root/var/log/driftleaf-proof"
mkdir -p "$logs"

for r in "$root" "$package_root"; do
  # The root a mount point of its own, as a machine's root is: tests that make a private
  # mount namespace need that.
  mount_in "$r" "" --bind "$r"
  mount_in "$r" /proc -t proc proc
  mount_in "$r" /sys -t sysfs sysfs
  mount_in "$r" /dev --bind /dev
  mount_in "$r" /dev/pts --bind /dev/pts
  mount_in "$r" /dev/shm -t tmpfs shm
done

# Runs a command line in a root as a fresh root login would, its output also in a log.
in_root() {  # in_root ROOT LOG COMMAND-LINE
  chroot "$1" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${JOBS:+JOBS="$JOBS"} /bin/bash -c "$3" 2>&1 | tee "$logs/$2.log"
  return "${PIPESTATUS[0]}"
}
apt_install='apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends'

step "apt-get install git make"
in_root "$root" apt "$apt_install git make" >/dev/null

step "git clone (commit $commit)"
git clone -q --no-checkout "$repo" "$root/root/driftleaf"
git -C "$root/root/driftleaf" checkout -q --detach "$commit"

step "make test"
in_root "$root" make-test 'cd /root/driftleaf && make test'

step "make run, without a display"
status=0
in_root "$root" make-run 'cd /root/driftleaf && make run' || status=$?
if [ "$status" -eq 0 ] || ! grep -q 'No display' "$logs/make-run.log"; then
  echo "make run did not stop at the point of needing a display (exit $status)" >&2
  exit 1
fi

step "make package, lintian"
in_root "$root" make-package 'cd /root/driftleaf && make package &&
  lintian --fail-on error build/driftleaf_*.deb'

step "apt-get install the package in the untouched root, driftleaf --version and --help"
cp "$root"/root/driftleaf/build/driftleaf_*.deb "$package_root/root/"
in_root "$package_root" install-package "cd /root && $apt_install ./driftleaf_*.deb >/dev/null &&
  command -v driftleaf && driftleaf --version && driftleaf --help"

step "Driftleaf at $commit: set up, tested, packaged and installed on a fresh Debian 12 root"
