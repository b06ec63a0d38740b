#!/usr/bin/env bash
# Plays the game from a fresh checkout: installs what is missing, builds the
# dev preset, then opens the game's window. The game's exit status says what
# went wrong (haunted-escape --help): with no display it has said why, and
# the headless runner plays the content instead (five seconds, then the final
# state); when the content has problems the game has listed them, and there
# is nothing to fall back on.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)"

status=0
build/dev/app/haunted-escape "$@" || status=$?
case "$status" in
    3)
        echo "play: no display for the window (the game's reason is above); running the headless runner for 5 s instead"
        exec build/dev/app/haunted-runner --build content/build.json --seconds 5 --dump -
        ;;
    1) echo "play: the game's content has problems (listed above)" ;;
    2) echo "play: the game did not take its command line (see above, or scripts/play.sh --help)" ;;
esac
exit "$status"
