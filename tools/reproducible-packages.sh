#!/usr/bin/env bash
# Packages the committed sources twice in one folder, a second apart, and once more from a
# second folder of another name, and compares the packages byte for byte: the .deb and the
# tarball of the play preset, and with --windows the Windows zip too (its exe's header is
# checked by tests/windows/package.py). Commit first: the folders are clones of HEAD.
#
#   tools/reproducible-packages.sh [--windows]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
presets=(play)
if [ "${1:-}" = "--windows" ]; then
    presets+=(windows)
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
git clone -q . "$tmp/one/zantrovell"
git clone -q . "$tmp/two/elsewhere"

# package FOLDER PRESET OUT: configures and builds the game alone, packages, copies the
# packages to OUT.
package() {
    local build
    build=$1/build-$2
    mkdir -p "$3"
    (cd "$1" && cmake --preset "$2" -DZANTROVELL_TESTS=OFF >/dev/null)
    (cd "$1" && cmake --build --preset "$2" >/dev/null)
    (cd "$build" && cpack >/dev/null)
    cp "$build"/*.deb "$build"/*.tar.gz "$build"/*.zip "$3" 2>/dev/null || true
}

status=0
for preset in "${presets[@]}"; do
    package "$tmp/one/zantrovell" "$preset" "$tmp/first-$preset"
    # A later second of the clock, the same sources.
    start=$(date +%s)
    while [ "$(date +%s)" = "$start" ]; do
        sleep 0.1
    done
    package "$tmp/one/zantrovell" "$preset" "$tmp/again-$preset"
    package "$tmp/two/elsewhere" "$preset" "$tmp/elsewhere-$preset"
    for file in "$tmp/first-$preset"/*; do
        name=$(basename "$file")
        for other in again elsewhere; do
            if cmp -s "$file" "$tmp/$other-$preset/$name"; then
                echo "$name: the same bytes ($other)"
            else
                echo "$name: differs ($other)" >&2
                status=1
            fi
        done
        case $name in
            *.zip) python3 "$root/tests/windows/package.py" "$file" || status=1 ;;
        esac
    done
done
exit "$status"
