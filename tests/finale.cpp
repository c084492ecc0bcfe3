/*
 * Drives runFinale and showCredits through a scripted console and checks their exact text, pause
 * lengths, screen clears and key waits. The finale always ends by throwing GameOver; cash at least
 * equal to the worth of city 0 takes the winning branch, and less takes the losing one. The losing
 * branch then plays Nim from the scripted answers, so Nim's pauses and clear appear in the totals.
 * Helpers build expected pause lists from reusable pieces and tell the branches apart by one line
 * of text.
 */
#include "story/finale.h"

#include "console/exit.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

namespace {

using Pauses = std::vector<int32_t>;

// Answers for a whole game of Nim: a name, then every pile emptied in one turn each.
const char* const kNimScript = "Igor\n0\n3\n1\n5\n2\n8\n";

// Printed first on both branches. The speaker "Tester" is the player name a StartedGame begins
// with.
const std::string kOpening =
    "Theres no turning back now... you've made special arrangments with baghdad's chief "
    "dealer!\n"
    "Dealer: hello, how do you do?\n"
    "Tester: Good, thank you. I want to buy the market here...\n"
    "Dealer: hmmmm......\n"
    "Tester: Cash, of course.\n"
    "Dealer: In that case... here's the paperwork, but i'll do that later. Here's the "
    "voucher.\n";
// The opening's five pauses, in order, shared by both branches.
const Pauses kOpeningPauses = {6000, 5000, 7000, 3000, 7000};

const std::string kCredits =
    "\tThanks to your incredible trading skills, granny is safe at last!!\n\n"
    "  and Vick 'gorvath' is where he belongs: behind bars, with only a Nim game\n\n\n"
    "Disclaimer: any resemblences to real life people are purely concidental\n"
    "Yeah right!\n\n\n"
    "\t\t\tChief Programmer TAVIN OLSKARD\n"
    "\t\t\tComments: Renn Ivard\n"
    "\t\t\tDeBugger: Joss Penwarle\n";
// The six pauses showCredits makes on its own; the winning finale repeats them after its story.
const Pauses kCreditsPauses = {3000, 3000, 3000, 3000, 3000, 6000};

const std::string kWookieFight =
    "Your Wookie opened up a can of whoup @$$ on the gaurds, but there were too many\n"
    "He was quickly reduced to chains!\n";
const std::string kTurncoat = "You shouted to your bodyguard for help, but soon say he was "
                              "wearing the uniform of Iraqiian gaurds\n"
                              "If ya can't beat 'em, join 'em! \n";

// Joins pause lists end to end in the order given, so an expected sequence can be written as the
// opening plus the parts each branch adds. An empty part adds nothing.
Pauses concat(std::initializer_list<Pauses> parts) {
    Pauses all;
    for (const Pauses& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Only the winning branch prints this line, so finding it tells which branch ran.
bool won(const std::string& out) {
    return out.find("\t\t LATER that day, at 'Gorvath's.....\n") != std::string::npos;
}

} // namespace

TEST(Finale, StrictlyLessCashThanTheWorthLoses) {
    // Ties win: equal cash and worth take the winning branch, even when both are negative. One
    // dollar short or negative cash loses, and the largest int32 cash still wins.
    const struct {
        int32_t cash, worth;
        bool wins;
    } cases[] = {
        {2000000, 2000000, true}, {1999999, 2000000, false},   {-1, 2000000, false},
        {-5, -5, true},           {2147483647, 1750000, true},
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.cash = c.cash;
        w.world.cities[0].worth = c.worth;
        Scripted run(kNimScript);
        // Both branches throw, so the throw says nothing about which one ran; the output checks
        // below decide that.
        EXPECT_THROW(runFinale(w.state, w.world.cities, 0), GameOver) << c.cash;
        const std::string out = run.output();
        EXPECT_EQ(out.find(kOpening), 0u) << c.cash;
        EXPECT_EQ(won(out), c.wins) << c.cash;
        EXPECT_EQ(out.find("Dealer: Wait a minute|!!") == std::string::npos, c.wins) << c.cash;
        EXPECT_EQ(w.state.cash, c.cash); // no money changes hands
        // Each branch waits for exactly one key, whatever the cash.
        EXPECT_EQ(run.console.keyWaits, 1);
    }
}

TEST(Finale, TheLosingEndingLeadsIntoNim) {
    StartedGame w;
    w.state.cash = 0;
    w.world.cities[0].worth = 1;
    Scripted run(kNimScript);
    EXPECT_THROW(runFinale(w.state, w.world.cities, 0), GameOver);
    const std::string out = run.output();
    EXPECT_EQ(out.find(kOpening + "Dealer: Wait a minute|!!\n"
                                  "\tThese are conterfeit!!!!! Get him!!\n"
                                  "You were beaten senseless as you watched granny get put into "
                                  "the juicer\n\n"
                                  "\tYou woke up on the street, with no money, fruit or family\n"
                                  "\tIn other words, Game over pal!!\n"
                                  "By the way, prepare to suffer a fate similar to what 'Gorvath' "
                                  "would've!!\n"
                                  "Press any key to continue...\n"
                                  "Bwa HA HA\n"),
              0u);
    EXPECT_NE(out.find("I SURVIVED NIM!!\n"), std::string::npos);
    // Losing adds 6000, 4000 and 10000 ms after the opening, and then Nim's own two pauses follow.
    EXPECT_EQ(run.console.pauses,
              concat({kOpeningPauses, {6000, 4000, 10000}, {3000, 6000}})); // Nim's two pauses
    EXPECT_EQ(run.console.clears, 1);                                       // Nim's
    // The Nim script answers the name Igor, yet the game's player name stays as it was.
    EXPECT_EQ(w.state.playerName, "Tester");
}

TEST(Finale, EachOptionalLosingPassageAddsItsLinesAndTenSeconds) {
    const struct {
        bool wookie, bodyguards;
        std::string passages;
    } cases[] = {
        {false, false, ""},
        {true, false, kWookieFight},
        {false, true, kTurncoat},
        {true, true, kWookieFight + kTurncoat},
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.cash = 0;
        w.world.cities[0].worth = 1;
        w.state.hasWookie = c.wookie;
        w.state.hasBodyguards = c.bodyguards;
        Scripted run(kNimScript);
        EXPECT_THROW(runFinale(w.state, w.world.cities, 0), GameOver);
        EXPECT_NE(run.output().find("\tThese are conterfeit!!!!! Get him!!\n" + c.passages +
                                    "You were beaten senseless"),
                  std::string::npos)
            << c.wookie << c.bodyguards;
        // One 10000 ms pause per passage shown. With both flags set, two such entries come before
        // the branch's usual 10000.
        Pauses extra(static_cast<size_t>(c.wookie) + static_cast<size_t>(c.bodyguards), 10000);
        EXPECT_EQ(run.console.pauses,
                  concat({kOpeningPauses, {6000, 4000}, extra, {10000, 3000, 6000}}))
            << c.wookie << c.bodyguards;
    }
}

TEST(Finale, TheWinningEndingShowsCreditsAndPasswords) {
    for (const bool wookie : {false, true}) {
        StartedGame w;
        w.state.cash = 2000000;
        w.world.cities[0].worth = 2000000;
        w.state.hasWookie = wookie;
        // No input is scripted: the single key wait still returns, and the winning branch asks for
        // no answers.
        Scripted run("");
        EXPECT_THROW(runFinale(w.state, w.world.cities, 0), GameOver);
        // The rescue line is the only text that depends on the Wookie; the pauses are the same
        // either way.
        const std::string rescue = wookie ? "<Your Wookie rushes in and attacks him>\n"
                                          : "<The police rush in and arrest him>\n";
        const std::string expected =
            kOpening +
            "\t\t LATER that day, at 'Gorvath's.....\n"
            "VICK: hey, whats that rackett|!!\n"
            "Police oficer: This is for you <hands over paper>, Have a nice day! \n"
            "VICK: Police delivering the mail?? I wonder, maybe it's that fool's "
            "business contract!!\n"
            "\thmmmm, lets see.... Eviction Notice... WHAT!!??? #$%#\n"
            "\tforclosure of the market!!! I own how much??? \n"
            "\tThat American!!! i'll... i'll ....\n" +
            rescue +
            "Tester: GRANNY!!!!\n\n\n"
            "All's well that ends well, beside you got the girl........\n"
            "Well, sort of\n"
            "can't win 'em all!\n" +
            kCredits +
            "\t\t\tPASSWORDS\n\n\n"
            " QUICK: write these down!!\n"
            "'grumbelo'...at the start up activates cheats\n"
            "'mirth'......allows you to alter market prices\n"
            "'tovelk'.....allows you to find $$\n"
            "'bosco'......gives you a pet Wookie\n"
            "'kor-vint'...allows you to edit options\n"
            "Press any key to continue...\n";
        EXPECT_EQ(run.output(), expected) << wookie;
        EXPECT_EQ(run.console.pauses,
                  concat({kOpeningPauses,
                          {5000, 5000, 5000, 6000, 10000, 8000, 4000, 5000, 4000},
                          {10000},
                          kCreditsPauses}));
        EXPECT_EQ(run.console.clears, 2); // the credits and the password list
        EXPECT_EQ(run.console.keyWaits, 1);
    }
}

TEST(Credits, ClearTheScreenPlayTheirScriptAndReturn) {
    Scripted run("");
    // Unlike the winning finale, the credits alone clear once and wait for no key.
    showCredits();
    EXPECT_EQ(run.output(), kCredits);
    EXPECT_EQ(run.console.pauses, kCreditsPauses);
    EXPECT_EQ(run.console.clears, 1);
    EXPECT_EQ(run.console.keyWaits, 0);
}
