// The records' costs: the hall of fame (zantrovell --scores) over a thousand records with the
// real binary, each one played again to find its facts; and one such instant replay of a whole
// 30-day game in the process.
#include "console/journal.h"
#include "game/record.h"
#include "game/record_facts.h"

#include "bench/spawn.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#ifndef ZANTROVELL_BINARY
#error "ZANTROVELL_BINARY names the game's binary"
#endif

namespace {

constexpr int kRecords = 1000;

// A whole 30-day game to its finale: a name, a wrong password, 155 turns at Zibbo's door until
// the days run out, the losing finale and Nim (as the engine benchmark plays it).
std::string thirtyDayRecord() {
    std::string answers = "Bench\nwrong\n";
    for (int turn = 0; turn < 155; ++turn) {
        answers += "5\n";
    }
    answers += "Bench\n0 3\n1 5\n2 8\n";
    RecordHeader header;
    header.ended = "2026-12-13T10:30:00Z";
    return recordBytes(header, journalHeader(1) + answers);
}

void replayThirtyDays(benchmark::State& bench) {
    const std::string record = thirtyDayRecord();
    if (!replayFacts(record).problem.empty()) {
        bench.SkipWithError("the record does not play to its finale");
        return;
    }
    for (auto _ : bench) {
        benchmark::DoNotOptimize(replayFacts(record));
    }
}
BENCHMARK(replayThirtyDays)->Name("replay/30days")->Unit(benchmark::kMicrosecond);

// A state folder of its own in the build tree, with a thousand records in its games folder.
std::string stateWithRecords() {
    char here[4096] = "";
    std::string name =
        std::string(getcwd(here, sizeof here) != nullptr ? here : ".") + "/bench-records-XXXXXX";
    const char* made = mkdtemp(name.data());
    if (made == nullptr) {
        return "";
    }
    const std::string home = made;
    mkdir((home + "/zantrovell").c_str(), 0700);
    mkdir((home + "/zantrovell/games").c_str(), 0700);
    const std::string record = thirtyDayRecord();
    for (int i = 0; i < kRecords; ++i) {
        std::ofstream(home + "/zantrovell/games/" + recordName(1797157800 + i * 60, 1),
                      std::ios::binary)
            << record;
    }
    setenv("XDG_STATE_HOME", home.c_str(), 1);
    return home;
}

void scoresOfAThousand(benchmark::State& bench) {
    const std::string home = stateWithRecords();
    if (home.empty()) {
        bench.SkipWithError("no folder for the records");
        return;
    }
    for (auto _ : bench) {
        if (!runQuietly(ZANTROVELL_BINARY, {"--scores"})) {
            bench.SkipWithError("zantrovell --scores did not end with status 0");
            break;
        }
    }
    bench.counters["records"] = kRecords;
    const int ignored = std::system(("rm -rf '" + home + "'").c_str());
    (void)ignored;
}
BENCHMARK(scoresOfAThousand)
    ->Name("scores/1000records")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
