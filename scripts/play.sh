#!/usr/bin/env bash
# Plays the game from a fresh checkout: installs what is missing, builds the
# dev preset, then opens the game's window. With no display to open it on,
# it says so in one line and runs the headless runner on the content instead
# (five seconds, then the final state).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

runner() {
    exec build/dev/app/haunted-runner --build content/build.json --seconds 5 --dump - "$@"
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); running the headless runner for 5 s instead"
    runner
fi
# The game exits 1 when SDL cannot open a window after all (it prints why).
status=0
build/dev/app/haunted-escape "$@" || status=$?
if [ "$status" -eq 1 ]; then
    echo "play: the window did not open; running the headless runner for 5 s instead"
    runner
fi
exit "$status"
