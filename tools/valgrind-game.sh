#!/usr/bin/env bash
# Memcheck over whole scripted games (the game-* inputs of the fuzz corpus) on the instant
# build: any memory error, or anything definitely or indirectly lost, fails.
#
#   tools/valgrind-game.sh [BUILD_DIR]    (default: build; needs its zantrovell_instant)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
binary=$build/zantrovell_instant
if [ ! -x "$binary" ]; then
    echo "valgrind-game: $binary not built" >&2
    exit 2
fi

# The games' journals go to a folder of their own, never into the home of whoever runs this.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME
trap 'rm -rf "$XDG_STATE_HOME"' EXIT

status=0
for game in fuzz/corpus/game-*; do
    # A session of its own and so no controlling terminal: the key waits pass at once.
    if setsid -w valgrind --quiet --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite,indirect --errors-for-leak-kinds=definite,indirect \
        "$binary" <"$game" >/dev/null; then
        echo "valgrind-game: $game clean"
    else
        echo "valgrind-game: $game FAILED (status $?)" >&2
        status=1
    fi
done
exit $status
