#include "game/record_facts.h"

#include "console/console.h"
#include "console/input.h"
#include "console/journal.h"
#include "console/random.h"
#include "console/run_wiring.h"
#include "console/streams.h"
#include "game/daily.h"
#include "game/record.h"
#include "game/startup.h"
#include "state/game_state.h"
#include "state/world.h"
#include "story/passwords.h"

#include <iostream>
#include <memory>

namespace {

// The cheat words as the screens show that they took effect: each of these texts has spaces
// in it, so no name (one word) can write one.
struct CheatSign {
    const char* word;
    const char* shown;
};
constexpr CheatSign kCheatSigns[] = {
    {kStartupPassword.word, "CHEATS ACTIVATED"},
    {kPricesPassword.word, "Thank you for cheating"},
    {kCashPassword.word, "You just found $"},
    {kWookiePassword.word, "You've just adopted a faithful wookie"},
};

int occurrences(const std::string& text, std::string_view what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

std::vector<std::string> cheatsIn(const std::string& transcript) {
    std::vector<std::string> cheats;
    for (const CheatSign& sign : kCheatSigns) {
        if (transcript.find(sign.shown) != std::string::npos) {
            cheats.emplace_back(sign.word);
        }
    }
    // The options' password is asked as "PASSWORD: " and refused with "NOPE": one not refused
    // was the word.
    if (occurrences(transcript, "PASSWORD: ") > occurrences(transcript, "NOPE, you'll never")) {
        cheats.emplace_back(kOptionsPassword.word);
    }
    return cheats;
}

// Stops the run at the wanted game's finale, with its facts.
class FactsAtFinale : public GamesObserver {
  public:
    FactsAtFinale(GameFacts& facts, const std::string& transcript)
        : facts_(facts), transcript_(transcript) {}

    void gameOver(const GameState& state, const World& world, int32_t day) override {
        if (++finished_ < facts_.game) {
            startOfGame_ = transcript_.size();
            return;
        }
        facts_.name = state.playerName.c_str();
        facts_.cash = state.cash;
        facts_.worth = world.cities[kBaghdad].worth;
        facts_.won = state.cash >= facts_.worth; // as the finale decides
        facts_.day = day + 1;
        facts_.cheats = cheatsIn(transcript_.substr(startOfGame_));
        reached = true;
        throw ProgramExit{0};
    }

    bool reached = false;

  private:
    GameFacts& facts_;
    const std::string& transcript_;
    int finished_ = 0;
    size_t startOfGame_ = 0;
};

// Whether any line of the answers is longer than the game takes: such a line ends the program.
bool hasEndlessLine(std::string_view answers) {
    size_t start = 0;
    for (size_t end = answers.find('\n'); start < answers.size(); end = answers.find('\n', start)) {
        const size_t length = (end == std::string_view::npos ? answers.size() : end) - start;
        if (static_cast<int64_t>(length) >= kEndlessLine) {
            return true;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return false;
}

GameFacts damaged(GameFacts facts, std::string problem) {
    facts.problem = std::move(problem);
    return facts;
}

} // namespace

GameFacts replayFacts(std::string_view record) {
    GameFacts facts;
    const RecordContents contents = readRecord(record);
    facts.game = contents.header.game;
    facts.ended = contents.header.ended;
    if (!contents.problem.empty()) {
        return damaged(facts, contents.problem);
    }
    if (facts.game == 0) {
        return damaged(facts, "not a record: a journal");
    }
    const JournalContents journal = readJournal(contents.journal);
    if (journal.damage != JournalDamage::none) {
        return damaged(facts, describeDamage(journal));
    }
    facts.seed = journal.seed;
    facts.daily = dailyDateOf(journal.seed, timeOfUtcDate(facts.ended.substr(0, 10)));
    if (hasEndlessLine(journal.answers)) {
        return damaged(facts, "an answer longer than the game reads");
    }

    std::string transcript;
    size_t next = 0;
    RawStreams raw;
    raw.read = [&journal, &next](char* into, size_t size) {
        const size_t length = std::min(size, journal.answers.size() - next);
        journal.answers.copy(into, length, next);
        next += length;
        return RawTransfer{length, 0};
    };
    raw.out = [&transcript](const char* bytes, size_t size) {
        transcript.append(bytes, size);
        return RawTransfer{size, 0};
    };
    raw.err = [](const char*, size_t size) { return RawTransfer{size, 0}; };

    RecordingConsole instant;
    instant.keepPauseLog = false;
    FactsAtFinale observer(facts, transcript);
    // Records of its own, zeroed as the program's are at its start.
    const auto state = std::make_unique<GameState>();
    const auto world = std::make_unique<World>();
    NoJournal none;
    {
        RunSetup setup;
        setup.raw = std::move(raw);
        setup.live = &instant;
        setup.sink = &none;
        const RunWiring run(std::move(setup));
        std::cin.clear(); // a replay before this one ended its input
        std::cout.clear();
        seedRandom(journal.seed);
        runGames(*state, *world, &observer);
    }
    if (!observer.reached) {
        return damaged(facts, "it does not play to its finale");
    }
    return facts;
}
