#!/usr/bin/env bash
# Runs clang-tidy (rules in .clang-tidy) and cppcheck over the game's sources, tests, benchmarks
# and fuzz targets, then cppcheck over the Windows and browser backends and the Windows tests,
# which a POSIX build does not compile, as their own platforms see them. Exits non-zero on any
# finding.
#
#   tools/static-checks.sh [BUILD_DIR]
#
# BUILD_DIR holds the compile_commands.json both tools read (default: build, the default
# preset's directory); it is configured first if it has none.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build}
jobs=$(nproc 2>/dev/null || echo 2)

for tool in clang-tidy cppcheck; do
    if ! command -v "$tool" >/dev/null; then
        echo "static-checks: $tool is not installed" >&2
        exit 2
    fi
done

if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S . -B "$build" >/dev/null
fi
# Absolute, so that both tools name files the same way and the suppressions below match.
build=$(cd "$build" && pwd)

sources=()
while IFS= read -r file; do
    sources+=("$file")
done < <(find headers console state game story tests bench fuzz -name '*.cpp' 2>/dev/null | sort)

# Only files the build knows have compile commands; the rest would be checked without flags.
checked=()
for file in "${sources[@]}"; do
    if grep -q "\"file\": \"$root/$file\"" "$build/compile_commands.json"; then
        checked+=("$file")
    fi
done

status=0
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "clang-tidy: ${#checked[@]} files"
# One process per file, in parallel; the diagnostics of each are printed in one piece.
if ! printf '%s\0' "${checked[@]}" |
    xargs -0 -n 1 -P "$jobs" sh -c \
        'out=$(clang-tidy -p "$0" --quiet "$1" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
        "$build" >"$log"; then
    status=1
fi
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' "$log" || true
if grep -q -E '(warning|error):' "$log"; then
    status=1
fi

echo "cppcheck"
# Suppressions, each deliberate:
# - passedByValue in story/nim.cpp: every look at the Nim board works on its own copy of it,
#   as the game's rules for the board say.
# - unreadVariable in tests/: a Scripted fixture does its work by living (streams swapped,
#   console installed) whether or not the test reads it afterwards.
if ! cppcheck --project="$build/compile_commands.json" --std=c++20 --quiet \
    --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 \
    -j "$jobs" --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
    --suppress="passedByValue:$root/story/nim.cpp" \
    --suppress="unreadVariable:$root/tests/*"; then
    status=1
fi

# The other platforms' sources, with their platform's macros: the Windows console backend and
# its tests (_WIN32), and the browser backend (__EMSCRIPTEN__; tools/emscripten.cfg reads its
# JavaScript functions as declarations).
for platform in "windows:-D_WIN32 -DWIN32 -D__MINGW32__:console/windows tests/windows" \
    "web:-D__EMSCRIPTEN__ --library=tools/emscripten.cfg:console/web"; do
    IFS=: read -r name defines folders <<<"$platform"
    files=()
    while IFS= read -r file; do
        files+=("$file")
    done < <(find $folders -name '*.cpp' | sort)
    echo "cppcheck, $name: ${#files[@]} files (${files[*]})"
    # Suppressions, each deliberate:
    # - missingIncludeSystem: the platform's own headers (windows.h, emscripten.h) are not here.
    # - useStlAlgorithm in the Windows test driver: its loop sets every input mode step in
    #   order before the first key, which no search algorithm says better.
    if ! cppcheck --std=c++20 --language=c++ --quiet $defines -I . -I "$build/generated" \
        --enable=warning,style,performance,portability --inline-suppr --error-exitcode=1 \
        -j "$jobs" --template='{file}:{line}:{column}: {severity}: {message} [{id}]' \
        --suppress=missingIncludeSystem \
        --suppress="useStlAlgorithm:tests/windows/driver/console_driver.cpp" \
        "${files[@]}"; then
        status=1
    fi
done

if [ "$status" -eq 0 ]; then
    echo "static checks: clean"
else
    echo "static checks: findings above" >&2
fi
exit "$status"
