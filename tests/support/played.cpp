/*
 * Runs the whole games loop once through the run's own wiring, with its raw streams replaced by
 * closures. Input comes from a string in chunks of at most block bytes. Standard output is
 * appended to the result, and standard error is swallowed. The console records pauses instead of
 * waiting, and no journal is kept. Finished games' records go into the memory folder, stamped by a
 * fixed clock. The wiring lives in an inner block, so it is destroyed before std::cin is cleared
 * and the result returned.
 */
#include "tests/support/played.h"

#include "console/console.h"
#include "console/journal.h"
#include "console/random.h"
#include "console/run_wiring.h"
#include "game/finished_games.h"
#include "game/record.h"
#include "tests/support/game.h"

#include <algorithm>
#include <iostream>

namespace {

// Matches the std::time signature: it returns one fixed time, and also stores it when given a
// pointer, so the records are stamped the same on every run.
std::time_t fixedClock(std::time_t* stored) {
    const std::time_t when = 1797157800; // 2026-12-13 10:30 UTC
    if (stored != nullptr) {
        *stored = when;
    }
    return when;
}

} // namespace

PlayedRun playRun(uint32_t seed, const std::string& input, MemoryFolder& games, size_t block,
                  const std::string& resumed) {
    PlayedRun run;
    size_t next = 0;
    RawStreams raw;
    raw.read = [&](char* into, size_t size) {
        // Each read gives the least of the room asked for, the block size and the bytes left. With
        // 10 bytes of input and block 4, reads give 4, 4, 2 and then 0.
        const size_t length = std::min({size, block, input.size() - next});
        input.copy(into, length, next);
        next += length;
        return RawTransfer{length, 0};
    };
    raw.out = [&run](const char* bytes, size_t size) {
        run.out.append(bytes, size);
        return RawTransfer{size, 0};
    };
    // Error output is dropped but reported as fully written.
    raw.err = [](const char*, size_t size) { return RawTransfer{size, 0}; };
    RecordingConsole instant;
    instant.keepPauseLog = false;
    NoJournal none;
    FinishedGames records(games, seed, fixedClock);
    {
        RunSetup setup;
        setup.raw = std::move(raw);
        setup.live = &instant;
        setup.sink = &none;
        setup.served = &records.served;
        // A run resumes only when it is given replay answers.
        setup.resuming = !resumed.empty();
        setup.replay = resumed;
        RunWiring wiring(std::move(setup));
        std::cin.clear();
        seedRandom(seed);
        StartedGame game;
        run.status = runGames(game.state, game.world, &records);
        // Flushed inside the block, while the wiring still exists, so nothing buffered is left
        // over after it is gone.
        std::cout.flush();
    }
    // Resets std::cin's state flags after the run, so the next test's reads do not start in a
    // failed or end-of-file state.
    std::cin.clear();
    return run;
}

// Keeps the folder's own iteration order and skips every file whose name isRecordName rejects.
std::vector<std::string> recordsIn(const MemoryFolder& games) {
    std::vector<std::string> names;
    for (const auto& file : games.files) {
        if (isRecordName(file.first)) {
            names.push_back(file.first);
        }
    }
    return names;
}
