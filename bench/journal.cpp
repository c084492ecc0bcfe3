// The journal's costs: resuming a whole 30-day game from its journal with the real binary, and
// keeping one answer as the game does (write and fdatasync), beside a write alone.
#include "console/journal_store.h"
#include "console/platform.h"

#include "bench/spawn.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ZANTROVELL_BINARY
#error "ZANTROVELL_BINARY names the game's binary"
#endif

namespace {

// A state folder of its own in the build tree: on the disk a home is on, not a memory file
// system, so that a sync costs what it costs there.
std::string stateHome() {
    static const std::string home = [] {
        // Absolute: the game ignores a relative XDG_STATE_HOME.
        char here[4096] = "";
        std::string name =
            std::string(getcwd(here, sizeof here) != nullptr ? here : ".") + "/bench-state-XXXXXX";
        const char* made = mkdtemp(name.data());
        const std::string path = made != nullptr ? std::string(made) : std::string();
        setenv("XDG_STATE_HOME", path.c_str(), 1);
        return path;
    }();
    return home;
}

void removeStateHome() {
    const std::string home = stateHome();
    if (!home.empty()) {
        const int ignored = std::system(("rm -rf '" + home + "'").c_str());
        (void)ignored;
    }
}

// A 30-day game with the intro, left unfinished: a name, a wrong password, then 150 turns at
// Zibbo's door (about 30 days), 152 answers in all.
std::string thirtyDayJournal() {
    std::string journal = journalHeader(1) + "Bench\nwrong\n";
    for (int turn = 0; turn < 150; ++turn) {
        journal += "5\n";
    }
    return journal;
}

void resumeThirtyDays(benchmark::State& bench) {
    const std::string folder = stateHome() + "/zantrovell";
    mkdir(folder.c_str(), 0700);
    std::ofstream(folder + "/game.journal", std::ios::binary) << thirtyDayJournal();
    for (auto _ : bench) {
        if (!runQuietly(ZANTROVELL_BINARY, {"--resume"})) {
            bench.SkipWithError("zantrovell --resume did not end with status 0");
            break;
        }
    }
    bench.counters["answers"] = 152;
}
BENCHMARK(resumeThirtyDays)->Name("resume/30days")->UseRealTime()->Unit(benchmark::kMillisecond);

// One answer kept as the game keeps it, through the store and the platform's folder: write(2),
// then fdatasync. The lock costs nothing here: it is taken once, when the run starts.
void appendAnswer(benchmark::State& bench) {
    stateHome();
    const auto folder = journalFolder("");
    JournalStore store(*folder);
    if (!store.claim().owned) {
        bench.SkipWithError("the journal's folder could not be claimed");
        return;
    }
    store.beginFresh(journalHeader(1), true);
    store.append("Bench\n");
    for (auto _ : bench) {
        store.append("5\n");
    }
    if (!store.failure().empty()) {
        bench.SkipWithError(store.failure().c_str());
    }
    store.remove();
}
BENCHMARK(appendAnswer)->Name("answer/kept")->UseRealTime()->Unit(benchmark::kMicrosecond);

// What a run pays once for owning its game: the folder opened and its lock taken and let go.
void claimFolder(benchmark::State& bench) {
    stateHome();
    for (auto _ : bench) {
        const auto folder = journalFolder("");
        JournalStore store(*folder);
        if (!store.claim().owned) {
            bench.SkipWithError("the journal's folder could not be claimed");
            break;
        }
    }
}
BENCHMARK(claimFolder)->Name("lock/claim")->UseRealTime()->Unit(benchmark::kMicrosecond);

// Files that are no journal, refused: /dev/zero, and a sparse 2 GiB file that starts as one.
void refuse(benchmark::State& bench, const std::string& path) {
    for (auto _ : bench) {
        const CheckedJournal checked =
            checkJournal([&path](size_t bound) { return loadNamedFile(path, bound); });
        if (checked.problem.empty()) {
            bench.SkipWithError("a file that is no journal was read as one");
            break;
        }
    }
}
void refuseDevZero(benchmark::State& bench) {
    refuse(bench, "/dev/zero");
}
BENCHMARK(refuseDevZero)->Name("refuse/dev-zero")->UseRealTime()->Unit(benchmark::kMicrosecond);
void refuseHugeFile(benchmark::State& bench) {
    const std::string path = stateHome() + "/huge.journal";
    std::ofstream(path, std::ios::binary) << journalHeader(1) << "Ann\n";
    if (truncate(path.c_str(), off_t{2} << 30) != 0) {
        bench.SkipWithError("cannot make the sparse file");
        return;
    }
    refuse(bench, path);
    unlink(path.c_str());
}
BENCHMARK(refuseHugeFile)->Name("refuse/2GiB")->UseRealTime()->Unit(benchmark::kMillisecond);

// A write alone, without the sync: what the sync adds is the difference.
void appendAnswerUnsynced(benchmark::State& bench) {
    const std::string path = stateHome() + "/synced.journal";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        bench.SkipWithError("cannot create the file");
        return;
    }
    for (auto _ : bench) {
        if (write(fd, "5\n", 2) != 2) {
            bench.SkipWithError("write failed");
            break;
        }
    }
    close(fd);
    unlink(path.c_str());
}
BENCHMARK(appendAnswerUnsynced)
    ->Name("answer/write-only")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeStateHome();
    return 0;
}
