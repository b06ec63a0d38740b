#!/usr/bin/env bash
# Plays the game from a fresh checkout: installs what is missing, builds the
# dev preset, then starts it. Until the windowed game lands this runs the
# headless runner on the content for five seconds and prints the final state.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

echo "play: no window yet; running the headless runner on content/build.json for 5 s and dumping the state"
exec build/dev/app/haunted-runner --build content/build.json --seconds 5 --dump - "$@"
