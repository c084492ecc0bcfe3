#include "game/program.h"

#include "console/exit.h"
#include "console/journal_store.h"
#include "console/random.h"
#include "console/streams.h"
#include "game/command_line.h"
#include "game/startup.h"
#include "state/globals.h"

#include <iostream>

namespace {

// What the run starts from: a new game's journal, or the one being resumed.
struct Start {
    std::unique_ptr<JournalSink> sink;
    bool resuming = false;
    std::string replay;
    uint32_t seed = 0;
};

// The journal to resume, read and checked; a run with nothing to resume, or a journal that
// cannot be read back, ends here with one line and status 1, and the file stays as it was.
Start resumeFrom(const CommandLine& options) {
    const LoadedJournal loaded = loadJournal(options.resumeFile);
    if (loaded.missing) {
        std::cerr << "zantrovell: there is no unfinished game to resume" << std::endl;
        endProgram(1);
    }
    if (!loaded.problem.empty()) {
        std::cerr << "zantrovell: cannot resume " << loaded.name << ": " << loaded.problem
                  << std::endl;
        endProgram(1);
    }
    const JournalContents contents = readJournal(loaded.bytes);
    if (contents.damage != JournalDamage::none) {
        std::cerr << "zantrovell: cannot resume " << loaded.name << ": " << describeDamage(contents)
                  << std::endl;
        endProgram(1);
    }
    Start start;
    start.resuming = true;
    start.seed = contents.seed;
    start.replay = std::string(contents.answers);
    // A journal from elsewhere is copied to the usual place as the game goes on; the file given
    // is never written or removed.
    start.sink = options.resumeFile.empty()
                     ? continuedJournal()
                     : newJournal(journalHeader(contents.seed) + start.replay);
    return start;
}

} // namespace

void runProgram(int argc, const char* const argv[], std::time_t (*clock)(std::time_t*)) {
    StandardStreams streams;
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.action != CommandAction::play) {
        endProgram(answerCommandLine(options, std::cout, std::cerr));
    }
    Start start;
    if (options.resume) {
        start = resumeFrom(options);
        seedRandom(start.seed);
    } else {
        seedFromCommandLine(options, clock(nullptr));
        start.seed = randomSource.state; // nothing has been drawn yet
        start.sink = newJournal(journalHeader(start.seed));
    }
    JournalSession session(*start.sink, start.resuming, std::move(start.replay), answersEchoed());
    JournalConsole console(session, activeConsole());
    ScopedConsole consoleScope(console);
    ScopedJournal journalScope(session, console);
    endProgram(runGames(gameState, world));
}
