#include "game/program.h"

#include "console/exit.h"
#include "console/journal_store.h"
#include "console/platform.h"
#include "console/random.h"
#include "console/run_wiring.h"
#include "console/visible.h"
#include "game/command_line.h"
#include "game/startup.h"
#include "state/globals.h"

#include <iostream>

namespace {

// What the run starts from: a seed, and the answers of a journal being resumed.
struct Start {
    bool resuming = false;
    std::string replay;
    uint32_t seed = 0;
    std::string notice; // for the player at once
};

[[noreturn]] void refuse(const std::string& line) {
    std::cerr << "zantrovell: " << line << std::endl;
    endProgram(1);
}

// Why a game is not kept when another run owns the folder's current game.
std::string openElsewhere(const Claim& claim) {
    std::string why = "your unfinished game is open elsewhere";
    if (!claim.holder.empty()) {
        why += " (" + shown(claim.holder) + ")";
    }
    return why;
}

// The current game, continued where it stopped. A run with nothing to resume, a game open
// elsewhere or a journal that cannot be read back ends here with one line and status 1, and
// the file stays as it was.
Start continueCurrent(JournalStore& store, const Claim& claim, JournalFolder& folder) {
    if (!claim.owned && !claim.problem.empty()) {
        refuse("cannot resume: " + shown(claim.problem));
    }
    if (!claim.owned) {
        refuse("cannot resume: " + openElsewhere(claim));
    }
    const CheckedJournal checked = store.loadCurrent();
    if (checked.missing) {
        refuse("there is no unfinished game to resume");
    }
    if (!checked.problem.empty()) {
        refuse("cannot resume " + shown(folder.path(kCurrentJournal)) + ": " + checked.problem);
    }
    Start start;
    start.resuming = true;
    start.seed = checked.contents.seed;
    start.replay = std::string(checked.contents.answers);
    store.beginContinued(journalHeader(start.seed) + start.replay);
    return start;
}

// A journal from elsewhere: read only, and copied to the usual place as the game goes on.
Start continueFile(const std::string& file) {
    const CheckedJournal checked =
        checkJournal([&file](size_t bound) { return loadNamedFile(file, bound); });
    if (checked.missing) {
        refuse("cannot resume " + shown(file) + ": no such file");
    }
    if (!checked.problem.empty()) {
        refuse("cannot resume " + shown(file) + ": " + checked.problem);
    }
    Start start;
    start.resuming = true;
    start.seed = checked.contents.seed;
    start.replay = std::string(checked.contents.answers);
    return start;
}

// Decides what the run plays and where it is kept; the folder's lock is taken first, so that
// nothing read or written here can change under another run.
Start prepareJournal(const CommandLine& options, JournalFolder& folder, JournalStore& store) {
    const Claim claim = store.claim();
    if (options.resume && options.resumeFile.empty()) {
        return continueCurrent(store, claim, folder);
    }
    Start start;
    if (options.resume) {
        start = continueFile(options.resumeFile);
        seedRandom(start.seed);
    } else {
        seedFromCommandLine(options);
        start.seed = randomSource.state; // nothing has been drawn yet
    }
    if (claim.owned) {
        store.beginFresh(journalHeader(start.seed) + start.replay, answersTyped());
    } else if (!claim.problem.empty()) {
        store.beginUnkept(shown(claim.problem));
    } else {
        store.beginUnkept(openElsewhere(claim));
        start.notice = "zantrovell: " + openElsewhere(claim) + ": this game will not be kept";
    }
    return start;
}

} // namespace

void runProgram(int argc, const char* const argv[]) {
    const std::unique_ptr<JournalFolder> folder = journalFolder("");
    JournalStore store(*folder);
    Start start;
    {
        StandardStreams streams;
        const CommandLine options = parseCommandLine(argc, argv);
        if (options.action != CommandAction::play) {
            endProgram(answerCommandLine(options, std::cout, std::cerr));
        }
        start = prepareJournal(options, *folder, store);
    }
    seedRandom(start.seed);
    RunSetup setup;
    setup.sink = &store;
    setup.resuming = start.resuming;
    setup.replay = std::move(start.replay);
    setup.echo = answersEchoed();
    if (argc > 0 && argv[0] != nullptr && argv[0][0] != '\0') {
        setup.command = argv[0];
    }
    RunWiring run(std::move(setup));
    if (!start.notice.empty()) {
        // On a terminal the game's first clear would wipe it: it is written after that clear.
        run.session().notice = start.notice;
        if (!errorsShown()) {
            run.session().showNotice();
        }
    }
    endProgram(runGames(gameState, world));
}
