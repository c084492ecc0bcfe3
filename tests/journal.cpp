// The journal: its format read back, damage reported, and the property it exists for: a game
// cut after any answer and resumed from its journal goes on exactly as the uninterrupted game,
// after the screen the player last saw is drawn again.
#include "console/journal.h"

#include "console/random.h"
#include "console/run_wiring.h"
#include "console/visible.h"
#include "game/startup.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>
#include <vector>

namespace {

// The journal in a string, as the page or a file would hold it.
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

// Where things happened in a run's output: each read asked of standard input, each key wait.
struct Event {
    size_t at;        // output length at that moment
    size_t linesRead; // lines standard input had handed over before it
};

// An instant console that shows its clears in the output, as a terminal's do, and answers
// every key wait at once.
class ScreenConsole : public Console {
  public:
    explicit ScreenConsole(const std::string& out, const size_t& linesRead)
        : out_(out), linesRead_(linesRead) {}
    void pause(int32_t) override {}
    void clear() override { std::cout << kClearSequence; }
    int waitKey() override {
        std::cout.flush();
        keyWaits.push_back({out_.size(), linesRead_});
        return ' ';
    }

    std::vector<Event> keyWaits;

  private:
    const std::string& out_;
    const size_t& linesRead_;
};

struct Played {
    std::string out;
    int status = 0;
    MemorySink journal{""};
    std::vector<Event> reads;
    std::vector<Event> keyWaits;
};

// One run of the games loop over the real stream buffers: standard input hands over one line
// per read, as a terminal does (and shows it, when echo is on), and the journal is kept in
// memory. resumed: a journal to go on from; otherwise a new game with the seed.
Played play(uint32_t seed, const std::vector<std::string>& lines, bool echo,
            const std::string* resumed = nullptr) {
    Played run;
    size_t next = 0;
    RawStreams raw;
    raw.read = [&](char* into, size_t size) {
        run.reads.push_back({run.out.size(), next});
        if (next == lines.size()) {
            return RawTransfer{};
        }
        const std::string& line = lines[next];
        ++next;
        EXPECT_LE(line.size(), size);
        line.copy(into, line.size());
        if (echo) {
            run.out += line;
        }
        return RawTransfer{line.size(), 0};
    };
    raw.out = [&](const char* bytes, size_t size) {
        run.out.append(bytes, size);
        return RawTransfer{size, 0};
    };
    raw.err = [](const char*, size_t size) { return RawTransfer{size, 0}; };

    std::string replay;
    if (resumed != nullptr) {
        const JournalContents contents = readJournal(*resumed);
        EXPECT_EQ(contents.damage, JournalDamage::none);
        seed = contents.seed;
        replay = std::string(contents.answers);
        run.journal.bytes = *resumed;
    } else {
        run.journal.bytes = journalHeader(seed);
    }
    {
        std::cin.clear();
        ScreenConsole screen(run.out, next);
        RunSetup setup;
        setup.raw = raw;
        setup.live = &screen;
        setup.sink = &run.journal;
        setup.resuming = resumed != nullptr;
        setup.replay = std::move(replay);
        setup.echo = echo;
        RunWiring wiring(std::move(setup));
        seedRandom(seed);
        StartedGame game;
        run.status = runGames(game.state, game.world);
        showReplayedScreen(); // as the program's end does
        std::cout.flush();
        run.keyWaits = screen.keyWaits;
    }
    std::cin.clear();
    return run;
}

std::vector<std::string> linesOf(const std::string& script) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = script.find('\n'); end != std::string::npos;
         start = end + 1, end = script.find('\n', start)) {
        lines.push_back(script.substr(start, end - start + 1));
    }
    return lines;
}

std::string clearSequence() {
    return kClearSequence;
}

// Cuts the game after `cut` answers (its input ends there), resumes the journal with the rest,
// and checks the resumed output against the uninterrupted run's.
void expectResumedAsUninterrupted(uint32_t seed, const std::vector<std::string>& lines, size_t cut,
                                  bool echo) {
    SCOPED_TRACE("seed " + std::to_string(seed) + ", cut after " + std::to_string(cut) +
                 " answers, echo " + (echo ? "on" : "off"));
    const Played whole = play(seed, lines, echo);
    const std::vector<std::string> before(lines.begin(),
                                          lines.begin() + static_cast<std::ptrdiff_t>(cut));
    const std::vector<std::string> after(lines.begin() + static_cast<std::ptrdiff_t>(cut),
                                         lines.end());
    const Played cutShort = play(seed, before, echo);
    ASSERT_EQ(cutShort.status, 0);
    if (cutShort.journal.removed) {
        return; // the game ended at the booth within the cut: nothing to resume
    }
    EXPECT_EQ(
        cutShort.journal.bytes, journalHeader(seed) + [&] {
            std::string all;
            for (const std::string& line : before) {
                all += line;
            }
            return all;
        }());

    // The game goes live at the first read or key wait after the last journaled answer.
    size_t live = whole.out.size();
    for (const std::vector<Event>* events : {&whole.reads, &whole.keyWaits}) {
        const auto first = std::find_if(events->begin(), events->end(), [cut](const Event& event) {
            return event.linesRead == cut;
        });
        if (first != events->end()) {
            live = std::min(live, first->at);
        }
    }
    const std::string clear = clearSequence();
    const size_t lastClear = whole.out.rfind(clear, live >= clear.size() ? live - clear.size() : 0);
    const size_t screen = lastClear == std::string::npos || lastClear + clear.size() > live
                              ? 0
                              : lastClear + clear.size();

    const Played resumed = play(0, after, echo, &cutShort.journal.bytes);
    EXPECT_EQ(resumed.status, whole.status);
    const std::string expected = clear + whole.out.substr(screen);
    const auto differ =
        std::mismatch(expected.begin(), expected.end(), resumed.out.begin(), resumed.out.end());
    const size_t at = static_cast<size_t>(differ.first - expected.begin());
    EXPECT_TRUE(resumed.out == expected)
        << "first difference at byte " << at << " of " << expected.size() << ": expected "
        << ::testing::PrintToString(expected.substr(at > 80 ? at - 80 : 0, 160)) << ", got "
        << ::testing::PrintToString(resumed.out.substr(at > 80 ? at - 80 : 0, 160));
    EXPECT_EQ(resumed.journal.removed, whole.journal.removed);
    if (!whole.journal.removed) {
        EXPECT_EQ(resumed.journal.bytes, whole.journal.bytes);
    }
}

// Buys in the market, watches the help (a key wait), edits an option, wins in Baghdad with
// the cheats (pauses and a key wait in the finale), then a new game loses into Nim.
const char* const kTour = "Ann\ngrumbelo\n"
                          "3\n2\n0\n"
                          "3\n5\n1\n0\n0\n0\n"
                          "2\n1\n1\n5\n-1\n"
                          "2\n1\n12\nbosco\n1\n12\ntovelk\n10000000\n-1\n"
                          "1\n0\n"
                          "2\n"
                          "Bo\nnope\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n"
                          "Cy\ngrumbelo\n3\n6\n";

} // namespace

TEST(JournalFormat, AHeaderAndTheAnswersReadBack) {
    const std::string answers("Ann\n\0\xff raw", 10); // any bytes at all
    const std::string journal = journalHeader(4294967295u) + answers;
    EXPECT_EQ(journal.substr(0, 38), "zantrovell journal 1\nseed 4294967295\nA");
    const JournalContents contents = readJournal(journal);
    EXPECT_EQ(contents.damage, JournalDamage::none);
    EXPECT_EQ(contents.seed, 4294967295u);
    EXPECT_EQ(contents.answers, answers);

    // A header alone is a game that had not read anything yet.
    const JournalContents bare = readJournal(journalHeader(0));
    EXPECT_EQ(bare.damage, JournalDamage::none);
    EXPECT_EQ(bare.seed, 0u);
    EXPECT_EQ(bare.answers, "");
}

TEST(JournalFormat, DamageIsNamed) {
    struct Case {
        std::string bytes;
        JournalDamage damage;
        std::string message;
    };
    const Case cases[] = {
        {"", JournalDamage::empty, "the journal is empty"},
        {"zantrovell journal 2\nseed 1\nAnn\n", JournalDamage::otherVersion,
         "journal format version '2', this program reads version 1"},
        {"zantrovell journal 10\nseed 1\n", JournalDamage::otherVersion,
         "journal format version '10', this program reads version 1"},
        {"zantrovell journal \x1b[2J\nseed 1\n", JournalDamage::otherVersion,
         "journal format version '?[2J', this program reads version 1"},
        {"What is your name?", JournalDamage::notAJournal, "not a zantrovell journal"},
        {"\x7f"
         "ELF\x02\x01",
         JournalDamage::notAJournal, "not a zantrovell journal"},
        {"zantrovell journal 1 and more without an end", JournalDamage::notAJournal,
         "not a zantrovell journal"},
        {"zantrovell journal 1\r\nseed 1\r\n", JournalDamage::otherVersion,
         "journal format version '1?', this program reads version 1"},
        {"zantrovell journal 1\nseed -1\n", JournalDamage::badSeed,
         "the journal's seed line is damaged"},
        {"zantrovell journal 1\nseed 4294967296\n", JournalDamage::badSeed,
         "the journal's seed line is damaged"},
        {"zantrovell journal 1\nseed \n", JournalDamage::badSeed,
         "the journal's seed line is damaged"},
        {"zantrovell journal 1\nSeed 1\n", JournalDamage::badSeed,
         "the journal's seed line is damaged"},
        {"zantrovell journal 1\nseed 12x", JournalDamage::badSeed,
         "the journal's seed line is damaged"},
        {"zantrovell jour", JournalDamage::cutInHeader,
         "the journal is cut short inside its header"},
        {"zantrovell journal 1\nseed 12", JournalDamage::cutInHeader,
         "the journal is cut short inside its header"},
    };
    for (const Case& c : cases) {
        const JournalContents contents = readJournal(c.bytes);
        EXPECT_EQ(contents.damage, c.damage) << ::testing::PrintToString(c.bytes);
        EXPECT_EQ(describeDamage(contents), c.message) << ::testing::PrintToString(c.bytes);
    }
}

TEST(JournalFormat, AJournalCutAtEveryByteIsEitherDamagedInItsHeaderOrAPrefixOfTheGame) {
    const std::string journal = journalHeader(1234567) + "Ann\ngrumbelo\n2\n";
    const size_t header = journalHeader(1234567).size();
    for (size_t length = 0; length <= journal.size(); ++length) {
        const JournalContents contents = readJournal(std::string_view(journal).substr(0, length));
        if (length < header) {
            EXPECT_EQ(contents.damage,
                      length == 0 ? JournalDamage::empty : JournalDamage::cutInHeader)
                << length;
        } else {
            EXPECT_EQ(contents.damage, JournalDamage::none) << length;
            EXPECT_EQ(contents.seed, 1234567u);
            EXPECT_EQ(contents.answers, journal.substr(header, length - header));
        }
    }
}

TEST(JournalResume, EveryCutOfAWholeTourResumesAsTheUninterruptedGame) {
    const std::vector<std::string> lines = linesOf(kTour);
    for (const bool echo : {false, true}) {
        for (size_t cut = 0; cut <= lines.size(); ++cut) {
            expectResumedAsUninterrupted(7, lines, cut, echo);
        }
    }
}

TEST(JournalResume, RandomGamesCutAnywhereResumeAsTheUninterruptedGame) {
    // Answers that reach every screen: menus, market amounts, words, blanks and nonsense.
    const std::vector<std::string> answers = {
        "0\n", "1\n", "2\n",  "3\n",   "4\n", "5\n", "-1\n",  "-2\n",       "1\n",  "2\n",
        "7\n", "9\n", "12\n", "100\n", "x\n", "\n",  "1 2\n", "grumbelo\n", "Zed\n"};
    std::mt19937 generator(20261212);
    for (int game = 0; game < 200; ++game) {
        const uint32_t seed = static_cast<uint32_t>(generator());
        std::vector<std::string> lines = {"Ann\n", game % 2 == 0 ? "grumbelo\n" : "nope\n"};
        const size_t length = 10 + generator() % 70;
        while (lines.size() < length) {
            std::string answer = answers[generator() % answers.size()];
            // Rarely the booth's exit, so that most games go on past most cuts.
            if (answer == "5\n" && generator() % 4 != 0) {
                answer = "0\n";
            }
            lines.push_back(answer);
        }
        const size_t cut = generator() % (lines.size() + 1);
        expectResumedAsUninterrupted(seed, lines, cut, game % 3 == 0);
    }
}

TEST(JournalResume, AKeyWaitTheJournalEndsInIsLive) {
    // The help screen's key wait comes right after the last journaled answer: on resuming the
    // screen is drawn once, and the key is the player's.
    const std::vector<std::string> lines = linesOf("Ann\ngrumbelo\n3\n2\n");
    const Played cutShort = play(3, lines, false);
    const Played resumed = play(0, {}, false, &cutShort.journal.bytes);
    ASSERT_EQ(resumed.keyWaits.size(), 1u);
    EXPECT_EQ(resumed.out.find(kClearSequence), 0u);
    const std::string waitedAt = resumed.out.substr(0, resumed.keyWaits[0].at);
    const std::string prompt = "Press any key to continues.....";
    EXPECT_EQ(waitedAt.find(kClearSequence, 1), std::string::npos);
    ASSERT_GE(waitedAt.size(), prompt.size());
    EXPECT_EQ(waitedAt.substr(waitedAt.size() - prompt.size()), prompt);
}

TEST(JournalResume, OnlyTheBoothsExitRemovesTheJournal) {
    EXPECT_TRUE(play(3, linesOf("Ann\ngrumbelo\n3\n6\n"), false).journal.removed);
    EXPECT_FALSE(play(3, linesOf("Ann\ngrumbelo\n3\n4\n"), false).journal.removed);
    // A game that ends at a finale goes on to the next; still unfinished.
    EXPECT_FALSE(
        play(7, linesOf("Bo\nnope\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n"), false).journal.removed);
}

TEST(JournalConsole, TheLiveConsolesOwnHooksArePassedOn) {
    // The platform's hooks behind the seam (dropping typing, keeping a lone window open) must
    // reach the live console through the journal's, or they silently stop working.
    class Hooks : public RecordingConsole {
      public:
        void dropTyping() override { ++drops; }
        void keepWindowOpen() override { ++windowKept; }
        int drops = 0;
        int windowKept = 0;
    };
    MemorySink sink{""};
    Hooks live;
    JournalSession session(sink, false, "", false);
    JournalConsole console(session, live);
    console.dropTyping();
    console.keepWindowOpen();
    EXPECT_EQ(live.drops, 1);
    EXPECT_EQ(live.windowKept, 1);
}

TEST(JournalResume, ReplayedAnswersAreEchoedAsATerminalShowsThem) {
    const struct {
        std::string typed;
        std::string shown;
    } cases[] = {
        {"Ann\n", "Ann\n"},
        {"1\t2\n", "1\t2\n"},
        {"Zo\xc3\xab\n", "Zo\xc3\xab\n"},           // a whole UTF-8 letter
        {"\x1b[2J\n", "^[[2J\n"},                   // an escape sequence is only shown
        {std::string("a\0b\x7f\r", 5), "a^@b^?^M"}, // controls as ^X
        {"\xc2\x9b"
         "31m",
         "??31m"},               // a C1 control in UTF-8
        {"\x9b\xff\xc3", "???"}, // stray and cut bytes
        {"\xed\xa0\x80", "???"}, // a surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(visible(c.typed), c.shown) << ::testing::PrintToString(c.typed);
    }
}
