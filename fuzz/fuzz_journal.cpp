// libFuzzer target over the journal reader: any bytes are either refused with a named damage,
// or read as a seed and answers; a journal read back is resumed through the real stream
// buffers with the instant console, and keeps exactly the journal it was given (with no new
// answer, nothing is added).
#include "console/journal.h"
#include "console/random.h"
#include "console/run_wiring.h"
#include "game/startup.h"
#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "journal reader: %s\n", what);
    std::abort();
}

class MemorySink : public JournalSink {
  public:
    explicit MemorySink(std::string start) : bytes(std::move(start)) {}
    void append(std::string_view more) override { bytes.append(more); }
    void remove() override { removed = true; }
    bool kept() const override { return !removed; }
    std::string failure() const override { return ""; }

    std::string bytes;
    bool removed = false;
};

// Longer games only repeat what the whole-game target covers.
constexpr size_t kLongestReplay = 16384;

void resume(const std::string& journal, const JournalContents& contents) {
    MemorySink sink(journal);
    RawStreams raw;
    raw.read = [](char*, size_t) { return RawTransfer{}; }; // no answer after the journal
    raw.out = [](const char*, size_t size) { return RawTransfer{size, 0}; };
    raw.err = raw.out;
    std::cin.clear();
    {
        RecordingConsole live;
        live.keepPauseLog = false;
        ScopedConsole liveScope(live);
        RunSetup setup;
        setup.raw = raw;
        setup.live = &live;
        setup.sink = &sink;
        setup.resuming = true;
        setup.replay = std::string(contents.answers);
        setup.echo = true;
        RunWiring wiring(std::move(setup));
        seedRandom(contents.seed);
        // Records of their own, zeroed as the program's globals are at start.
        const auto state = std::make_unique<GameState>();
        const auto world = std::make_unique<World>();
        if (runGames(*state, *world) != 0) {
            breach("a resumed game did not end with status 0");
        }
        showReplayedScreen();
        if (wiring.session().replaying()) {
            breach("the replay never went live");
        }
    }
    std::cin.clear();
    if (!sink.removed && sink.bytes != journal) {
        breach("resuming without a new answer changed the journal");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string journal(reinterpret_cast<const char*>(data), size);
    const JournalContents contents = readJournal(journal);
    const bool damaged = contents.damage != JournalDamage::none;
    if (damaged == describeDamage(contents).empty()) {
        breach("a damage without words, or words without damage");
    }
    if (damaged) {
        return 0;
    }
    // The answers are the journal's tail, after a header that starts as every journal does.
    if (journal.rfind(kJournalMagic, 0) != 0 || contents.answers.size() > journal.size() ||
        journal.substr(journal.size() - contents.answers.size()) != contents.answers) {
        breach("the answers are not the tail of the journal");
    }
    const std::string header = journal.substr(0, journal.size() - contents.answers.size());
    const JournalContents again = readJournal(journalHeader(contents.seed));
    if (again.damage != JournalDamage::none || again.seed != contents.seed ||
        !again.answers.empty() || header.back() != '\n') {
        breach("the seed does not read back");
    }
    if (contents.answers.size() <= kLongestReplay) {
        resume(journal, contents);
    }
    return 0;
}
