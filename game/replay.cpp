#include "game/replay.h"

#include "console/console.h"
#include "console/exit.h"
#include "console/journal.h"
#include "console/journal_store.h"
#include "console/platform.h"
#include "console/run_wiring.h"
#include "console/visible.h"
#include "game/record.h"
#include "game/startup.h"
#include "state/game_state.h"
#include "state/world.h"

#include "console/random.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

namespace {

// A player's pace: a moment to think, then the keys one by one.
constexpr int32_t kBeforeAnswerMillis = 500;
constexpr int32_t kKeyMillis = 90;
// A key wait has no length of its own: long enough to read the screen.
constexpr int32_t kKeyWaitMillis = 1500;

const char* const kKeysLine =
    "zantrovell: replaying: space pauses and goes on, Enter or the right arrow skips to the "
    "next answer, q quits";

// The console of a replay: the live terminal's clear, and waits that the keys steer. Without
// keys (a pipe, a file) nothing waits.
class ReplayConsole : public Console {
  public:
    ReplayConsole(Console& live, ReplayKeys* keys, bool instant)
        : live_(live), keys_(keys), instant_(instant) {}

    void pause(int32_t ms) override { wait(ms); }
    void clear() override {
        if (shown) {
            live_.clear();
        }
    }
    int waitKey() override {
        wait(kKeyWaitMillis);
        return ' ';
    }
    void restore() override { live_.restore(); }

    // Waits ms milliseconds, or less when skipping; space holds the wait until it is pressed
    // again, q ends the replay.
    void wait(int32_t ms) {
        if (keys_ == nullptr || !shown) {
            return;
        }
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(instant_ ? 0 : ms);
        bool paused = false;
        for (;;) {
            if (skipping && !paused) {
                take(0, paused);
                return;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (!paused && left.count() <= 0) {
                take(0, paused); // a key typed during an instant replay still counts
                if (!paused) {
                    return;
                }
            }
            take(paused ? -1 : static_cast<int32_t>(left.count()), paused);
        }
    }

    bool shown = true;     // false while an earlier game of the run plays unseen
    bool skipping = false; // until the next answer is typed

  private:
    void take(int32_t ms, bool& paused) {
        const std::string key = keys_->next(ms);
        if (key == "q" || key == "Q") {
            throw ProgramExit{0};
        }
        if (key == " ") {
            paused = !paused;
        } else if (key == "\r" || key == "\n" || key == "\x1b[C" || key == "\x1bOC") {
            skipping = true;
            paused = false;
        }
    }

    Console& live_;
    ReplayKeys* keys_;
    bool instant_;
};

// Shows the run from the start of the record's game: the games before it play unseen. The
// record ends where the next game asks for a name, as the game did.
class RecordedGame : public GamesObserver {
  public:
    RecordedGame(int game, ReplayConsole& console) : game_(game), console_(console) {
        console_.shown = game_ <= 1;
    }
    void gameOver(const GameState&, const World&, int32_t) override {
        ++finished_;
        console_.shown = finished_ + 1 >= game_;
    }

  private:
    int game_;
    ReplayConsole& console_;
    int finished_ = 0;
};

int refuse(const std::string& file, const std::string& why) {
    std::cerr << "zantrovell: cannot replay " << escaped(file) << ": " << why << std::endl;
    return 1;
}

} // namespace

int replayFile(const std::string& file, bool instant) {
    const FileLoad loaded = loadNamedFile(file, kJournalBound);
    if (loaded.missing) {
        return refuse(file, "no such file");
    }
    if (!loaded.problem.empty()) {
        return refuse(file, loaded.problem);
    }
    if (loaded.tooLarge) {
        return refuse(file, "larger than any journal (16 MiB)");
    }
    const RecordContents record = readRecord(loaded.bytes);
    if (!record.problem.empty()) {
        return refuse(file, record.problem);
    }
    const JournalContents journal = readJournal(record.journal);
    if (journal.damage != JournalDamage::none) {
        return refuse(file, describeDamage(journal));
    }

    const std::unique_ptr<ReplayKeys> keys = replayKeys();
    if (keys != nullptr) {
        std::cerr << kKeysLine << std::endl;
    }
    ReplayConsole console(activeConsole(), keys.get(), instant);
    RecordedGame observer(record.header.game, console);

    // The answers, a line at a time as a terminal hands them over, each typed on the screen
    // first as the player typed it.
    const std::string_view answers = journal.answers;
    size_t next = 0;
    RawStreams raw;
    raw.read = [&](char* into, size_t size) {
        const size_t end = answers.find('\n', next);
        const size_t lineEnd = end == std::string_view::npos ? answers.size() : end + 1;
        const size_t length = std::min(lineEnd - next, size);
        const std::string_view line = answers.substr(next, length);
        next += length;
        if (console.shown) {
            console.wait(kBeforeAnswerMillis);
            const std::string shown = visible(line);
            for (size_t i = 0; i < shown.size(); ++i) {
                std::cout << shown[i];
                const bool wholeCharacter =
                    i + 1 == shown.size() ||
                    (static_cast<unsigned char>(shown[i + 1]) & 0xc0) != 0x80;
                if (wholeCharacter) {
                    std::cout.flush();
                    console.wait(kKeyMillis);
                }
            }
            console.skipping = false;
        }
        line.copy(into, length);
        return RawTransfer{length, 0};
    };
    raw.out = [&console](const char* bytes, size_t size) {
        return console.shown ? writeStandardOutput(bytes, size) : RawTransfer{size, 0};
    };
    NoJournal none;
    RunSetup setup;
    setup.raw = std::move(raw);
    setup.live = &console;
    setup.sink = &none;
    int status = 0;
    {
        const RunWiring run(std::move(setup));
        const auto state = std::make_unique<GameState>();
        const auto world = std::make_unique<World>();
        seedRandom(journal.seed);
        status = runGames(*state, *world, &observer);
        std::cout.flush();
    }
    return status;
}
