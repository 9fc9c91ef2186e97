#!/usr/bin/env bash
# Installs a build into a prefix of its own and checks what a desktop and a packager rely on:
# every file in its place, the desktop entry and the AppStream metainfo valid, and the options
# answered on a terminal with no display, touching no store.
# Usage: check-install.sh BUILD-FOLDER
set -euo pipefail

build="$1"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/driftleaf-install.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix with space"
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log"

# Every file a desktop, the menu, the icon theme and the manual look for.
expected=(
  bin/driftleaf
  share/driftleaf/help/main.html share/driftleaf/help/main1.html share/driftleaf/construc.ico
  share/driftleaf/english.lng share/driftleaf/french.lng share/driftleaf/german.lng
  share/driftleaf/spanish.lng
  share/applications/driftleaf.desktop
  share/icons/hicolor/scalable/apps/driftleaf.svg
  share/man/man1/driftleaf.1.gz
  share/doc/driftleaf/copyright share/doc/driftleaf/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/driftleaf.png")
done
for file in "${expected[@]}"; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
for size in 16 22 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/driftleaf.png"
  # The PNG header's width and height (bytes 16 to 23, big-endian).
  read -r width height < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$width $height" = "$size $size" ] || fail "icon of ${size}x${size} is ${width}x${height}"
done
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "no metainfo installed"

entry="$prefix/share/applications/driftleaf.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
grep -qx "Exec=\"$prefix/bin/driftleaf\"" "$entry" || fail "Exec line: $(grep ^Exec= "$entry")"
grep -qx "Icon=driftleaf" "$entry" || fail "Icon line: $(grep ^Icon= "$entry")"
appstreamcli validate --no-net "${metainfo[@]}" >"$tmp/metainfo.log" 2>&1 ||
  fail "appstreamcli validate: $(cat "$tmp/metainfo.log")"
grep -q "<launchable type=\"desktop-id\">driftleaf.desktop</launchable>" "${metainfo[0]}" ||
  fail "the metainfo names no desktop entry"
grep -q "<screenshot type=\"default\">" "${metainfo[0]}" || fail "the metainfo has no screenshot"

# The options, on a terminal without a display, in a folder holding a store and with a home of
# their own: nothing but the autostart entry may change.
work="$tmp/work"
home="$tmp/home"
mkdir -p "$work/Data/$(id -un)" "$home"
printf 'Text\r\n2.0\r\n' >"$work/Data/$(id -un)/list.dat"
run() {
  (cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$home" XDG_DATA_HOME="$home/data" \
    XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" "$prefix/bin/driftleaf" "$@")
}
expect() {  # expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGUMENTS…   ('' for none at all)
  local status=0 want="$1" out="$2" err="$3"
  shift 3
  run "$@" >"$tmp/out" 2>"$tmp/err" || status=$?
  [ "$status" -eq "$want" ] || fail "driftleaf $*: exit $status, not $want"
  if [ -n "$out" ]; then
    grep -Eq "$out" "$tmp/out" || fail "driftleaf $*: output $(cat "$tmp/out")"
  else
    [ ! -s "$tmp/out" ] || fail "driftleaf $*: output $(cat "$tmp/out")"
  fi
  if [ -n "$err" ]; then
    [ "$(wc -l <"$tmp/err")" -eq 1 ] && grep -Eq "$err" "$tmp/err" ||
      fail "driftleaf $*: error $(cat "$tmp/err")"
  else
    [ ! -s "$tmp/err" ] || fail "driftleaf $*: error $(cat "$tmp/err")"
  fi
}
before="$(cd "$work" && find . -printf '%p %s %T@\n' | sort)"
expect 0 '^Usage: driftleaf' '' --help
expect 0 '^driftleaf [0-9]+\.[0-9]+$' '' --version
expect 2 '' "^driftleaf: unknown option '--frobnicate'" --frobnicate
expect 2 '' "^driftleaf: unexpected argument 'notes'" notes
expect 2 '' "^driftleaf: --autostart takes 'on' or 'off'" --autostart maybe
expect 0 '^Driftleaf starts at login' '' --autostart on
desktop-file-validate "$home/config/autostart/driftleaf.desktop" || fail "the autostart entry"
grep -qx "Exec=\"$prefix/bin/driftleaf\"" "$home/config/autostart/driftleaf.desktop" ||
  fail "autostart Exec line: $(grep ^Exec= "$home/config/autostart/driftleaf.desktop")"
expect 0 '^Driftleaf no longer starts at login' '' --autostart off
[ ! -e "$home/config/autostart/driftleaf.desktop" ] || fail "--autostart off left the entry"
[ "$(cd "$work" && find . -printf '%p %s %T@\n' | sort)" = "$before" ] ||
  fail "an option changed the working folder"
[ ! -e "$home/data" ] || fail "an option made the data folder"
[ ! -e "$home/driftleaf.lock" ] || fail "an option took the instance lock"

[ "$failures" -eq 0 ] || exit 1
echo "installed and checked: ${#expected[@]} files, desktop entry, metainfo, options"
