// Whole games through the games loop: start-up, city menu, market, airport, finale, and the
// next game's start, with the recording console and a fixed seed.
#include "game/startup.h"

#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Pauses = std::vector<int32_t>;

// One Nim game's answers: a name and then six numbers, which in these tests end in Nim's win
// message.
const char* const kNimGame = "Igor\n0\n3\n1\n5\n2\n8\n";

// Pause lengths that the recording console logs, in order: the intro's are matched at the start of
// the log, and the other groups are matched at its end.
const Pauses kIntroPauses = {3000, 5000, 3000, 3000, 5000, 3000, 5000,  4000, 5000,
                             3000, 6000, 5000, 7000, 6000, 5000, 12000, 5000, 9000};
const Pauses kOpeningPauses = {6000, 5000, 7000, 3000, 7000};
const Pauses kWinningPauses = {5000, 5000, 5000, 6000, 10000, 8000, 4000, 5000, 4000, 10000};
const Pauses kCreditsPauses = {3000, 3000, 3000, 3000, 3000, 6000};
const Pauses kLosingPauses = {6000, 4000, 10000};
const Pauses kNimPauses = {3000, 6000};

// Each new game asks this question, and these scripts run out of input right after it.
const std::string kNameQuestion = "\n\n\nWhat is your name? ";

// Joins the groups in the given order, so the result can be matched against the tail of a pause
// log.
Pauses concat(std::initializer_list<Pauses> parts) {
    Pauses all;
    for (const Pauses& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Each line is found after the one before it.
void expectInOrder(const std::string& out, const std::vector<std::string>& lines) {
    size_t at = 0;
    for (const std::string& line : lines) {
        const size_t found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing, or out of order: " << line;
        // The next search starts past the end of this match, so the lines must appear in the
        // listed order and must not overlap.
        at = found + line.size();
    }
}

// The size check comes first, so a tail longer than the log gives false instead of stepping before
// begin(). For example, {1,2,3} ends with {2,3}.
bool endsWith(const Pauses& all, const Pauses& tail) {
    return all.size() >= tail.size() &&
           std::equal(tail.begin(), tail.end(),
                      all.end() - static_cast<std::ptrdiff_t>(tail.size()));
}

// Remembers where on the stack each key wait happens: games that nested would wait deeper
// every time.
class FrameRecordingConsole : public RecordingConsole {
  public:
    int waitKey() override {
        // The GCC/Clang builtin gives this call's own frame address. If each game ran inside the
        // one before it, the address would move deeper every time.
        frames.push_back(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
        return RecordingConsole::waitKey();
    }
    std::vector<uintptr_t> frames;
};

} // namespace

TEST(WholeGame, CheatsBuyBaghdadAndTheNextGameStarts) {
    StartedGame w;
    // Start-up password; in the market: a Wookie, then ten million found, then out; the
    // flight to Baghdad; its market, where the finale takes over.
    Scripted run("Ann\ngrumbelo\n"
                 "2\n1\n12\nbosco\n1\n12\ntovelk\n10000000\n-1\n"
                 "1\n0\n"
                 "2\n",
                 7);
    // The loop is expected to return 0 when the script ends at the next game's name question.
    EXPECT_EQ(runGames(w.state, w.world), 0);
    const std::string out = run.output();
    expectInOrder(out,
                  {
                      "What is your name? PASSWORD to activate cheats:CHEATS ACTIVATED\n",
                      "You're currently in: Chiquita HQ\t\t\t\t30 days left\n",
                      "***--- Chiquita HQ fruit market ---***",
                      "You've just adopted a faithful wookie. He'll protect and serve you well\n",
                      "You just found $10000000\n",
                      "Welcome to the Chiquita HQ International Airport\n",
                      "You're currently in: Baghdad\t\t\t\t30 days left\n",
                      "\t\tYou'd Better Have The Money!!!\n",
                      "***--- Baghdad fruit market ---***\t\t30 days left\n",
                      "Theres no turning back now...",
                      "\t\t LATER that day, at 'Gorvath's.....\n",
                      "<Your Wookie rushes in and attacks him>\n",
                      "Ann: GRANNY!!!!\n",
                      "\t\t\tDeBugger: Joss Penwarle\n",
                      "\t\t\tPASSWORDS\n",
                      "'kor-vint'...allows you to edit options\n",
                      "Press any key to continue...\n",
                      kNameQuestion,
                  });
    EXPECT_EQ(out.find("You were leading a normal, pieceful life"), std::string::npos);
    EXPECT_EQ(out.find("Dealer: Wait a minute"), std::string::npos);
    // ZANTROVELL is printed once for each game that starts. Here that is the cheated game plus the
    // next one, which stops at its name question.
    EXPECT_EQ(countOf(out, "ZANTROVELL"), 2);
    // The next game asked for a name, and the input ended there.
    EXPECT_EQ(out.substr(out.rfind(kNameQuestion)), kNameQuestion + "\n");
    EXPECT_EQ(run.console.pauses.front(), 5000); // the start-up password's message
    // The pause log ends with the opening, winning and credits groups, in that order.
    EXPECT_TRUE(
        endsWith(run.console.pauses, concat({kOpeningPauses, kWinningPauses, kCreditsPauses})));
    // The only key wait is the "Press any key to continue..." after the credits.
    EXPECT_EQ(run.console.keyWaits, 1);
}

// Without the password the intro plays. Reaching Baghdad's market with too little cash takes the
// losing path into Nim.
TEST(WholeGame, TooLittleCashInBaghdadLosesIntoNimAndTheNextGameStarts) {
    StartedGame w;
    // No cheats, so the intro plays; fly to Baghdad and go to its market with 10000 or less.
    Scripted run(std::string("Bo\nnope\n"
                             "1\n0\n"
                             "2\n") +
                     kNimGame,
                 7);
    EXPECT_EQ(runGames(w.state, w.world), 0);
    const std::string out = run.output();
    expectInOrder(out, {
                           "What is your name? PASSWORD to activate cheats:",
                           "\tYou were leading a normal, pieceful life until one day...\n",
                           "Bo: Just don't expect any favors in the future!!\n",
                           "You're currently in: Chiquita HQ\t\t\t\t30 days left\n",
                           "Welcome to the Chiquita HQ International Airport\n",
                           " <0> Baghdad\t\t at  $100\n",
                           "You're currently in: Baghdad\t\t\t\t30 days left\n",
                           "***--- Baghdad fruit market ---***",
                           "Baghdad is worth: 2250000",
                           "Theres no turning back now...",
                           "Dealer: Wait a minute|!!\n",
                           "\tIn other words, Game over pal!!\n",
                           "Press any key to continue...\n",
                           "Bwa HA HA\nWhat is your name? Igor, Welcome to H-ll, ah. i mean NIM\n",
                           "Congratulations! You win! \n",
                           "I SURVIVED NIM!!\n",
                           kNameQuestion,
                       });
    EXPECT_EQ(out.find("LATER that day"), std::string::npos);
    EXPECT_EQ(out.substr(out.rfind(kNameQuestion)), kNameQuestion + "\n");
    const Pauses& pauses = run.console.pauses;
    // Asserted first, so cutting the log's front to the intro's length cannot run past its end.
    ASSERT_GE(pauses.size(), kIntroPauses.size());
    EXPECT_EQ(
        Pauses(pauses.begin(), pauses.begin() + static_cast<std::ptrdiff_t>(kIntroPauses.size())),
        kIntroPauses);
    // On this path, the losing and Nim groups follow the opening pauses in place of the winning
    // and credits groups.
    EXPECT_TRUE(endsWith(pauses, concat({kOpeningPauses, kLosingPauses, kNimPauses})));
    EXPECT_EQ(run.console.keyWaits, 1);
}

TEST(WholeGame, FiftyGamesInARowDoNotNest) {
    constexpr int kGames = 50;
    std::string script;
    for (int game = 0; game < kGames; ++game) {
        // Cheats skip the intro; straight to Baghdad's market with too little cash, then Nim.
        script += 'P';
        // A 'P' and the game number make each player's name differ, from P0 to P49.
        script += std::to_string(game) + " grumbelo 1 0 2 " + kNimGame;
    }
    StartedGame w;
    FrameRecordingConsole console;
    // The pause log is not checked here, so it is not kept.
    console.keepPauseLog = false;
    ScopedConsole scope(console);
    StreamRedirect io(script);
    seedRandom(11);
    EXPECT_EQ(runGames(w.state, w.world), 0);
    const std::string out = io.output();
    EXPECT_EQ(countOf(out, "I SURVIVED NIM!!\n"), kGames);
    // There is one more ZANTROVELL than games, from the last game, which starts and meets the end
    // of input.
    EXPECT_EQ(countOf(out, "ZANTROVELL"), kGames + 1);
    EXPECT_EQ(out.substr(out.rfind(kNameQuestion)), kNameQuestion + "\n");
    // Each losing game waits for a key exactly once, so there is one frame per game.
    ASSERT_EQ(console.frames.size(), static_cast<size_t>(kGames));
    for (const uintptr_t frame : console.frames) {
        // Every wait at the same depth shows that games follow one another, not one inside
        // another.
        EXPECT_EQ(frame, console.frames.front());
    }
}
