#!/usr/bin/env bash
# The game's command line as a launcher sees it: what goes to stdout, and the
# exit status that tells a bad flag, missing content and a missing display apart.
# usage: game_command_line_test.sh path/to/haunted-escape
set -uo pipefail
game=$1
fail=0
expect() {  # expect STATUS STREAM PATTERN -- ARGS...
    local want=$1 stream=$2 pattern=$3
    shift 4
    local out err status
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" "$@" 2>/tmp/game_cli_err.$$)
    status=$?
    err=$(cat /tmp/game_cli_err.$$)
    local text=$out
    [ "$stream" = err ] && text=$err
    if [ "$status" -ne "$want" ] || ! grep -q -- "$pattern" <<<"$text"; then
        echo "FAIL: haunted-escape $* gave status $status (wanted $want); stdout: '$out'; stderr: '$err' (wanted /$pattern/ on std$stream)"
        fail=1
    fi
}
expect 0 out '^usage: haunted-escape' -- --help
expect 0 out '^usage: haunted-escape' -- -h
expect 0 out '^haunted-escape [0-9]\+\.[0-9]\+\.[0-9]\+$' -- --version
expect 2 err "unknown argument '--fast'" -- --fast
expect 2 err '--fullscreen takes no value' -- --fullscreen=yes
expect 2 err '--content needs a value' -- --content=
expect 1 err "the content folder '/nonexistent' has no build.json" -- --content=/nonexistent
# Found beside the executable (the build tree links content/ where an install puts it).
expect 3 err 'no display to open a window on' --
rm -f /tmp/game_cli_err.$$
exit $fail
