#!/usr/bin/env bash
# Times the README's two lines as a new player and a developer meet them, and prints them as
# rows of the README's performance table:
#   - the play line on a fresh clone of this repository's HEAD (commit first), with the game
#     given no input so that it ends at its first prompt;
#   - the test line's ctest on the default build tree, which is built first when it is missing
#     or stale (that build is not timed).
# Run it on a quiet machine: anything else running shows in both figures.
set -euo pipefail
cd "$(dirname "$0")/.."

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
verdict() { if awk -v v="$1" -v t="$2" 'BEGIN { exit !(v <= t) }'; then echo yes; else echo "**no**"; fi; }

git clone -q . "$tmp/clone"
start=$(now)
(cd "$tmp/clone" && cmake --preset play >/dev/null && cmake --build --preset play >/dev/null &&
    ./build-play/zantrovell </dev/null >/dev/null)
play=$(seconds "$start" "$(now)")
testsBuilt=$([ -e "$tmp/clone/build-play/zantrovell_tests" ] && echo "test program built" ||
    echo "no test program")

cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
start=$(now)
ctest --preset default >"$tmp/ctest.log" || { cat "$tmp/ctest.log"; exit 1; }
tests=$(seconds "$start" "$(now)")

echo "| Play line on a fresh clone: configure, build the game alone, start it ($testsBuilt) |" \
    "$play s | <= 15 s | $(verdict "$play" 15) |"
echo "| Test line's \`ctest --preset default\` on a built tree, wall |" \
    "$tests s | <= 20 s | $(verdict "$tests" 20) |"
