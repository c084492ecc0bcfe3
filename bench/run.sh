#!/usr/bin/env bash
# Builds the benchmarks (the "bench" preset, an optimised build in build-bench/) and prints
# one table of every measurement beside its target:
#   - the headless engine: whole scripted 31-day games per second;
#   - the real console's message pause: processor share while it waits, and how late it
#     comes back;
#   - the real binary's start (exec to name prompt to exit at the end of input) against
#     /bin/true, with hyperfine when it is installed, else the start-up benchmark;
#   - the binary's peak resident memory;
#   - standard input from /dev/zero: time to the exit and peak memory.
#   - the journal: resuming a 30-day game with the real binary, and one answer kept.
#   - the records: --scores over a thousand records, and one instant replay of a 30-day game.
# Run it on a quiet machine: anything else running shows in every figure.
#
#   bench/run.sh            the benchmarks' table
#   bench/run.sh --readme   every figure table of the README, as the README shows them: the
#                           benchmarks' with the two lines' rows (bench/lines.sh), then the
#                           browser edition's (web/measure.mjs; needs the web build)
set -euo pipefail
cd "$(dirname "$0")/.."
readme=false
if [ "${1:-}" = "--readme" ]; then
    readme=true
fi

cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
bin=build-bench/bench
game=build-bench/zantrovell
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# field CSV ROW COLUMN: the value of COLUMN in the first row whose name starts with ROW, in
# Google Benchmark's CSV output.
field() {
    awk -F, -v row="$2" -v col="$3" '
        NR == 1 { for (i = 1; i <= NF; i++) { gsub(/"/, "", $i); at[$i] = i }; next }
        { name = $1; gsub(/"/, "", name) }
        index(name, row) == 1 && (col in at) { print $(at[col]); exit }' "$1"
}
# failed CSV ROW: the error message of that row, if it reported one.
failed() {
    local error
    error=$(field "$1" "$2" error_occurred)
    if [ "$error" = "true" ]; then
        field "$1" "$2" error_message
    fi
}
# calc EXPRESSION: floating-point arithmetic and comparisons (1 or 0) through awk.
calc() { awk "BEGIN { printf \"%s\", ($1) }"; }
fmt() { awk -v v="$1" -v d="$2" 'BEGIN { printf "%.*f", d, v }'; }
verdict() { if [ "$(calc "$1")" = "1" ]; then echo "yes"; else echo "**no**"; fi; }

"$bin/zantrovell_bench_engine" --benchmark_format=csv >"$tmp/engine.csv" 2>/dev/null
"$bin/zantrovell_bench_pause" --benchmark_format=csv >"$tmp/pause.csv" 2>/dev/null
"$bin/zantrovell_bench_startup" --benchmark_format=csv \
    --benchmark_filter='^(memory|endless)/' >"$tmp/memory.csv" 2>/dev/null
(cd build-bench && bench/zantrovell_bench_journal --benchmark_format=csv) >"$tmp/journal.csv" \
    2>/dev/null
(cd build-bench && bench/zantrovell_bench_records --benchmark_format=csv) >"$tmp/records.csv" \
    2>/dev/null

for check in "engine.csv wholeGames" "pause.csv messagePause" "memory.csv memory/" \
    "memory.csv endless/" "journal.csv resume/" "journal.csv answer/kept" \
    "journal.csv answer/write-only" "records.csv replay/" "records.csv scores/"; do
    set -- $check
    message=$(failed "$tmp/$1" "$2")
    if [ -n "$message" ]; then
        echo "bench: $2 failed: $message" >&2
        exit 1
    fi
done

games=$(field "$tmp/engine.csv" wholeGames games_per_s)
cpuShare=$(field "$tmp/pause.csv" messagePause cpu_share_pct)
lateMedian=$(field "$tmp/pause.csv" messagePause late_median_ms)
lateMax=$(field "$tmp/pause.csv" messagePause late_max_ms)
early=$(field "$tmp/pause.csv" messagePause early)
gameKib=$(field "$tmp/memory.csv" memory/zantrovell peak_rss_kib)
trueKib=$(field "$tmp/memory.csv" memory/true peak_rss_kib)
endlessMs=$(field "$tmp/memory.csv" endless/zantrovell real_time)
endlessKib=$(field "$tmp/memory.csv" endless/zantrovell peak_rss_kib)
# Google Benchmark's real_time column, in each row's own unit (ms for resuming, us per answer).
resumeMs=$(field "$tmp/journal.csv" resume/30days real_time)
keptUs=$(field "$tmp/journal.csv" answer/kept real_time)
writeUs=$(field "$tmp/journal.csv" answer/write-only real_time)
claimUs=$(field "$tmp/journal.csv" lock/claim real_time)
zeroUs=$(field "$tmp/journal.csv" refuse/dev-zero real_time)
hugeMs=$(field "$tmp/journal.csv" refuse/2GiB real_time)
replayUs=$(field "$tmp/records.csv" replay/30days real_time)
scoresMs=$(field "$tmp/records.csv" scores/1000records real_time)

# Start-up: medians in milliseconds, the game's and /bin/true's, measured in one run.
if command -v hyperfine >/dev/null; then
    startTool="hyperfine, median of 500 runs"
    hyperfine -N --warmup 50 --runs 500 --export-csv "$tmp/start.csv" "$game" /bin/true \
        >/dev/null 2>&1
    startGame=$(awk -F, 'NR == 2 { printf "%f", $4 * 1000 }' "$tmp/start.csv")
    startTrue=$(awk -F, 'NR == 3 { printf "%f", $4 * 1000 }' "$tmp/start.csv")
else
    startTool="start-up benchmark, median of 10 repetitions"
    "$bin/zantrovell_bench_startup" --benchmark_format=csv --benchmark_filter='^start/' \
        --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
        >"$tmp/start.csv" 2>/dev/null
    for row in start/zantrovell start/true; do
        message=$(failed "$tmp/start.csv" "$row")
        if [ -n "$message" ]; then
            echo "bench: $row failed: $message" >&2
            exit 1
        fi
    done
    startGame=$(awk -F, '$1 ~ /^"start\/zantrovell.*_median"$/ { print $3; exit }' "$tmp/start.csv")
    startTrue=$(awk -F, '$1 ~ /^"start\/true.*_median"$/ { print $3; exit }' "$tmp/start.csv")
fi
ratio=$(calc "$startGame / $startTrue")

cpu=$(awk -F: '/^model name/ { sub(/^ +/, "", $2); print $2; exit }' /proc/cpuinfo)
echo "Zantrovell benchmarks, $(date +%F), $(nproc) cores, ${cpu:-unknown processor}"
echo
echo "| Measurement | Result | Target | Met |"
echo "|---|---|---|---|"
echo "| Headless engine: whole scripted 31-day games (runGames, instant console) |" \
    "$(fmt "$games" 0) games/s | >= 5000 games/s | $(verdict "$games >= 5000") |"
echo "| Message pause of the real console, 50 x 20 ms: processor time / wall time |" \
    "$(fmt "$cpuShare" 3) % | <= 0.5 % | $(verdict "$cpuShare <= 0.5") |"
echo "| Message pause: lateness, median (max; early returns) |" \
    "$(fmt "$lateMedian" 3) ms ($(fmt "$lateMax" 3) ms; $(fmt "$early" 0) early) |" \
    "< 2 ms, never early | $(verdict "$lateMedian < 2 && $early == 0") |"
echo "| Start to name prompt and exit at end of input: \`zantrovell </dev/null\` |" \
    "$(fmt "$startGame" 2) ms | | |"
echo "| Start: /bin/true, same run ($startTool) | $(fmt "$startTrue" 2) ms | | |"
echo "| Start: zantrovell / true | $(fmt "$ratio" 2) x | <= 2 x | $(verdict "$ratio <= 2") |"
echo "| Peak resident memory: zantrovell (/bin/true) |" \
    "$(fmt "$(calc "$gameKib / 1024")" 2) MiB ($(fmt "$(calc "$trueKib / 1024")" 2) MiB) |" \
    "<= 4 MiB | $(verdict "$gameKib <= 4096") |"
echo "| Standard input from /dev/zero: start to exit with status 1, mean of 10" \
    "(peak memory) |" \
    "$(fmt "$endlessMs" 1) ms ($(fmt "$(calc "$endlessKib / 1024")" 2) MiB) |" \
    "<= 1 s (<= 64 MiB) | $(verdict "$endlessMs <= 1000 && $endlessKib <= 65536") |"
echo "| Resume a 30-day game (152 answers) from its journal: \`zantrovell --resume </dev/null\` |" \
    "$(fmt "$resumeMs" 2) ms | <= 20 ms | $(verdict "$resumeMs <= 20") |"
echo "| Journal: one answer kept (write and fdatasync; a write alone) |" \
    "$(fmt "$keptUs" 0) us ($(fmt "$writeUs" 2) us) | | |"
echo "| Journal: the lock and the folder, taken once a run (none an answer) |" \
    "$(fmt "$claimUs" 0) us | | |"
echo "| \`--resume=\` a file that is no journal: /dev/zero; a sparse 2 GiB file |" \
    "$(fmt "$zeroUs" 1) us; $(fmt "$hugeMs" 3) ms | <= 1 s | $(verdict "$hugeMs < 1000") |"
echo "| Records: \`zantrovell --scores\` over 1,000 records of 30-day games, each replayed |" \
    "$(fmt "$scoresMs" 0) ms | < 1 s | $(verdict "$scoresMs < 1000") |"
echo "| Records: one instant headless replay of a 30-day game to its facts |" \
    "$(fmt "$replayUs" 0) us | | |"

if ! $readme; then
    exit 0
fi
bench/lines.sh

# The browser edition's table, from web/measure.mjs's lines.
echo
if [ ! -e build-web/site/zantrovell.wasm ]; then
    echo "bench: no build-web/site: build the web preset for the browser's table" >&2
    exit 1
fi
echo "Browser edition, $(date +%F), headless $(chromium --version 2>/dev/null | awk '{ print $1, $2 }')"
echo
NODE_PATH=/usr/share/nodejs node web/measure.mjs build-web/site >"$tmp/web.txt"
awk -v OFS="" '
    function kib(v) { return v " KiB" }
    /^site:/ {
        gsub(/[,;()]/, "")
        print "| Measurement | Result | Target | Met |"
        print "|---|---|---|---|"
        print "| Site, all files in build-web/site: raw (gzip -9) | ", kib($2), " (", kib($5), ") |",
            " <= 1.5 MiB (500 KiB) | ", ($2 <= 1536 && $5 <= 500) ? "yes" : "**no**", " |"
        print "| The wasm module: raw (gzip -9) | ", kib($9), " (", kib($11), ") | | |"
    }
    /^open to name prompt:/ {
        gsub(/,/, "")
        print "| Opening the page (empty cache) to the name prompt, median (max) of 7 | ", $6,
            " ms (", $9, " ms) | <= 1.5 s | ", ($6 <= 1500) ? "yes" : "**no**", " |"
    }
    /^processor during a pause/ {
        print "| The tab\x27s processor use during a 5-second message pause | ", $10,
            " % | <= 2 % | ", ($10 <= 2) ? "yes" : "**no**", " |"
    }
    /^reload with no network/ {
        gsub(/,/, "")
        print "| After one visit, a reload with no network to the name prompt, median (max) of 7 | ",
            $9, " ms (", $12, " ms) | <= 1 s | ", ($9 <= 1000) ? "yes" : "**no**", " |"
    }' "$tmp/web.txt"
