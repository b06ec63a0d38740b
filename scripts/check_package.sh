#!/usr/bin/env bash
# Unpacks a built .deb into a scratch root (no installing, no root needed) and
# runs what it installed from there, far from the source tree: the programs
# must find their content beside themselves.
# usage: scripts/check_package.sh build/release/haunted-escape_*.deb
set -euo pipefail
deb=$(realpath "$1")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

for f in usr/bin/haunted-escape usr/bin/haunted-runner usr/share/haunted-escape/build.json \
    usr/share/haunted-escape/fonts/DejaVuSans.ttf usr/share/applications/haunted-escape.desktop \
    usr/share/icons/hicolor/64x64/apps/haunted-escape.png usr/share/doc/haunted-escape/copyright; do
    [ -e "$root/$f" ] || { echo "check_package: the package has no $f"; exit 1; }
done
for lib in libsdl2 libgl1 libegl1; do
    dpkg-deb -f "$deb" Depends | grep -q "$lib" || { echo "check_package: the package does not depend on $lib"; exit 1; }
done

cd "$root"
"$root/usr/bin/haunted-escape" --version
"$root/usr/bin/haunted-runner" --version
# The menu scene from the installed content, drawn offscreen: the font and the
# pictures come from the installed data folder found beside the runner.
SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 "$root/usr/bin/haunted-runner" \
    --build "$root/usr/share/haunted-escape/build.json" --seconds 1 --quiet \
    --screenshot "0.5:$root/menu.png" --dump "$root/dump.json"
[ -s "$root/menu.png" ] && [ -s "$root/dump.json" ] || { echo "check_package: the installed runner wrote no screenshot or dump"; exit 1; }
# The game finds its content from the installed prefix too: with no display it
# must stop for the display (3), not for missing content (1).
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/haunted-escape" 2>/dev/null || status=$?
[ "$status" -eq 3 ] || { echo "check_package: the installed game exited $status without a display (3 expected)"; exit 1; }
echo "check_package: $(basename "$deb") unpacks, and its game and runner run from the installed files"
