/*
 * Tests the information booth and the options editor it opens by feeding scripted console answers.
 * Each test compares the full printed text and the counts of screen clears, key waits and timed
 * pauses. The booth menu and the options screen are rebuilt here as strings, so any wording change
 * in either must be copied here. Protected options ask a password before their value, while the
 * message delay takes its value directly. Leaving the game from the booth throws ProgramExit
 * instead of returning.
 */
#include "game/info_booth.h"

#include "console/exit.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

namespace {

// The booth reprints this menu after each action, so expected outputs are chains of copies of it.
const std::string kBoothMenu = "\t\t **/// Welcome to the Information booth ///* \n"
                               " How can we assist you?\n"
                               "\t <0> Return to city\n"
                               "\t <1> Watch intro again\n"
                               "\t <2> How do I play?\n"
                               "\t <3> How do I cheat? \n"
                               "\t <4> Credits \n"
                               "\t <5> Options\n"
                               "\t <6> Exit the game\n";

const std::string kEditPrompt = "Which would you like to edit? \n";
const std::string kRefusal = "NOPE, you'll never guess, so beat the game to find out!!\n";

// The editor's menu with every value as given, options 1 to 14.
std::string optionsMenu(const std::vector<std::string>& v) {
    // Options 1 to 14 read v[0] to v[13], so option n is v[n - 1]. Option 15 has no value.
    return "\t\t OPTIONS\n"
           "Warning: MOST options are password pretected\n"
           "         And are not checked for bad data; you can mess up the game big time!\n"
           "\n"
           "<0> Exit\n"
           "<1> # of Seconds after a text message: . " +
           v[0] + "\n<2> # of Days in the game: ............. " + v[1] +
           "\n<3> # of Turns per day: ................ " + v[2] +
           "\n<4> # of Cities: ....................... " + v[3] +
           "\n<5> # of Fruits: ....................... " + v[4] +
           "\n<6> Base price of a ticket: ........... $" + v[5] +
           "\n<7> Cost of bodygaurds: ............... $" + v[6] +
           "\n<8> Odds of a bad event:.......1 out of: " + v[7] +
           "\n<9> Max fruit price: .................. $" + v[8] +
           "\n<10> Min fruit price: ................. $" + v[9] +
           "\n<11> Max Baghdad price: ............... $" + v[10] +
           "\n<12> Min Baghdad price: ............... $" + v[11] +
           "\n<13> Ability to cheat (1= yes) ......... " + v[12] +
           "\n<14> Max number of fruits in a market .. " + v[13] +
           "\n<15> Restore defalts                     \n" + kEditPrompt;
}

// The values a fresh StartedGame shows in the editor, in menu order.
const std::vector<std::string> kDefaults = {"5",       "30",      "5",  "10",   "10",
                                            "100",     "100000",  "10", "5000", "1",
                                            "2250000", "1750000", "0",  "200"};

} // namespace

// Any choice off the menu keeps nine tenths of the cash, truncated toward zero. So 15 gives 13.5,
// kept as 13, -15 gives -13, and 1 gives 0. Negative, non-numeric and saturating answers are all
// off the menu.
TEST(InfoBooth, AWrongChoiceCostsATenthOfTheCash) {
    const struct {
        const char* choice;
        int32_t cash, cashAfter;
    } cases[] = {
        {"7", 10000, 9000}, {"-1", 10000, 9000}, {"x", 10000, 9000},
        {"7", 15, 13},      {"7", -15, -13},     {"99999999999", 1, 0},
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.cash = c.cash;
        // The trailing 0 leaves the booth after the wrong choice.
        Scripted run(std::string(c.choice) + "\n0\n");
        infoBooth(w.state);
        EXPECT_EQ(run.output(), kBoothMenu +
                                    "You really need help!!\n"
                                    "A penny for you time?  he he\n" +
                                    kBoothMenu)
            << c.choice;
        EXPECT_EQ(w.state.cash, c.cashAfter) << c.choice;
        EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000})) << c.choice;
        EXPECT_EQ(run.console.clears, 2) << c.choice;
    }
}

// Help waits for one key press and has no timed pause. The cheat hint uses the single 5000 ms
// pause. Neither costs cash.
TEST(InfoBooth, HelpWaitsForAKeyAndTheHintPauses) {
    StartedGame w;
    Scripted run("2\n3\n0\n");
    infoBooth(w.state);
    const std::string help =
        "The point of this game is to make enough money to buy everything in the Baghdad\n"
        "\tFruit market. You can accomplish this buy buying and selling the fruits\n"
        "\tavailible. At the various fruit markets. You must pay back Zibbo, or \n"
        "\tface serious consequences. Furthermore, ripping off the dealers or \n"
        "\tpushing the wrong buttons is a bad idea. If you don't have enough money\n"
        "\tto go buy Baghdad, but you travel there, Beware!! Pay attention to the\n"
        "\theadlines... you can make A LOT of money off them. The Prices of fruits\n"
        "\tare a combination of supply and demand, randomness and regional factors\n"
        "\tAir fair is based an mileges and time advances a day for every 3 trips\n"
        " you travel. ........ Press any key to continues.....";
    const std::string hint =
        "Cheating is very cheep... by entering 12 as fruit you can access the cheats... \n"
        "\tyou must figure out the passwords. They all have special signifigance to\n"
        "\tthe game. Trial and error is risky...\n";
    EXPECT_EQ(run.output(), kBoothMenu + help + kBoothMenu + hint + kBoothMenu);
    EXPECT_EQ(run.console.keyWaits, 1);
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000}));
    EXPECT_EQ(w.state.cash, 10000);
}

TEST(InfoBooth, IntroAndCreditsPlayAgainAndReturnToTheBooth) {
    StartedGame w;
    Scripted run("1\n4\n0\n");
    infoBooth(w.state);
    const std::string out = run.output();
    // Each of the two shows is followed directly by the booth menu, so the booth is reached again
    // after both.
    EXPECT_NE(out.find("Tester: Just don't expect any favors in the future!!\n" + kBoothMenu),
              std::string::npos);
    EXPECT_NE(out.find("\t\t\tDeBugger: Joss Penwarle\nWho watches the credits?\n" + kBoothMenu),
              std::string::npos);
    // 94 s of intro, 21 s of credits, then the booth's own message pause.
    EXPECT_EQ(run.console.totalPauseMillis, 94000 + 21000 + 5000);
    EXPECT_EQ(run.console.pauses.back(), 5000);
}

// The 0 after 6 is never read, because the exit throws first.
TEST(InfoBooth, ExitThanksThePlayerAndEndsTheProgramWithStatusZero) {
    StartedGame w;
    Scripted run("6\n0\n");
    try {
        infoBooth(w.state);
        FAIL() << "the booth returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(run.output(), kBoothMenu + "\t\t\t THANKS FOR PLAYING!!\n\n\n\n");
    EXPECT_EQ(run.console.clears, 2);
}

// Leaving at once shows the editor once with one clear.
TEST(Options, TheEditorShowsTheDefaults) {
    StartedGame w;
    Scripted run("0\n");
    editOptions(w.state);
    EXPECT_EQ(run.output(), optionsMenu(kDefaults));
    EXPECT_EQ(run.console.clears, 1);
}

// Each script puts the option, the password and the value on one line. Values are truncated toward
// zero, so 2.9 gives 2 and -2.9 gives -2. Out-of-range values saturate, so 1e12 gives 2147483647.
// For option 8, 10 shows as 9 and 0.5 as 0. A non-number keeps the shown value. For option 13, any
// nonzero value, 0.5 and -3 included, shows 1. No protected edit pauses.
TEST(Options, ProtectedEditsStoreTheirValues) {
    const struct {
        const char* script;
        size_t option; // 1-based, as in the menu
        const char* shown;
    } cases[] = {
        {"2 kor-vint 2.9", 2, "2"},           {"2 kor-vint -2.9", 2, "-2"},
        {"3 kor-vint 1e12", 3, "2147483647"}, {"4 kor-vint -1e300", 4, "-2147483648"},
        {"7 kor-vint 250.75", 7, "250"},      {"8 kor-vint 10", 8, "9"},
        {"8 kor-vint 0.5", 8, "0"},           {"8 kor-vint nonsense", 8, "10"},
        {"12 kor-vint x", 12, "1750000"},     {"13 kor-vint 0.5", 13, "1"},
        {"13 kor-vint -3", 13, "1"},          {"14 kor-vint 0", 14, "0"},
    };
    for (const auto& c : cases) {
        StartedGame w;
        Scripted run(std::string(c.script) + "\n0\n");
        editOptions(w.state);
        std::vector<std::string> values = kDefaults;
        values[c.option - 1] = c.shown;
        const std::string out = run.output();
        EXPECT_EQ(out,
                  optionsMenu(kDefaults) + "PASSWORD: Input a new value: " + optionsMenu(values))
            << c.script;
        EXPECT_TRUE(run.console.pauses.empty()) << c.script;
    }
}

// The delay is stored as the double 2.5, and a non-number keeps it. The refusal that follows
// pauses 2000 ms, not 2500.
TEST(Options, TheDelayNeedsNoPasswordAndSetsTheLengthOfPauses) {
    StartedGame w;
    Scripted run("1 2.5\n16\n1 none\n0\n");
    editOptions(w.state);
    std::vector<std::string> values = kDefaults;
    values[0] = "2.5";
    EXPECT_EQ(run.output(), optionsMenu(kDefaults) + "Input a new value: " + optionsMenu(values) +
                                "FOOL, thats not a choice!\n" + optionsMenu(values) +
                                "Input a new value: " + optionsMenu(values));
    EXPECT_EQ(w.state.messageDelaySeconds, 2.5);
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{2000}));
}

// Restoring the defaults puts daysInGame back to 30 but leaves cheats on. A later editor session
// can still switch them off.
TEST(Options, CheatsCanBeSwitchedOffAgainAndSurviveRestoringTheDefaults) {
    StartedGame w;
    Scripted run("13 kor-vint 1\n2 kor-vint 3\n15\n0\n");
    editOptions(w.state);
    EXPECT_TRUE(w.state.cheatsEnabled);
    EXPECT_EQ(w.state.daysInGame, 30);
    EXPECT_EQ(countOf(run.output(), "PASSWORD: "), 2); // asked for every protected edit

    Scripted off("13 kor-vint 0\n0\n");
    editOptions(w.state);
    EXPECT_FALSE(w.state.cheatsEnabled);
}

// The password is case-sensitive. A wrong one prints the refusal with one 5000 ms pause and asks
// for no value.
TEST(Options, AWrongPasswordIsRefusedAndNoValueIsAsked) {
    StartedGame w;
    Scripted run("2 Kor-vint\n2 kor-vint\n0\n0\n");
    editOptions(w.state);
    // The value read after the second password is 0, which is stored; then 0 leaves.
    std::vector<std::string> values = kDefaults;
    values[1] = "0";
    EXPECT_EQ(run.output(), optionsMenu(kDefaults) + "PASSWORD: " + kRefusal +
                                optionsMenu(kDefaults) +
                                "PASSWORD: Input a new value: " + optionsMenu(values));
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000}));
}

// 2147483648 saturates to the largest int, which is also off the menu.
TEST(Options, ChoicesOutsideTheMenuAreFoolish) {
    for (const char* choice : {"16", "-1", "x", "2147483648"}) {
        StartedGame w;
        Scripted run(std::string(choice) + "\n0\n");
        editOptions(w.state);
        EXPECT_EQ(run.output(),
                  optionsMenu(kDefaults) + "FOOL, thats not a choice!\n" + optionsMenu(kDefaults))
            << choice;
        EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000})) << choice;
    }
}

// Booth option 5 opens the editor. The first 0 leaves the editor and the second leaves the booth.
TEST(Options, ReachedFromTheBoothAndBackToIt) {
    StartedGame w;
    Scripted run("5\n0\n0\n");
    infoBooth(w.state);
    EXPECT_EQ(run.output(), kBoothMenu + optionsMenu(kDefaults) + kBoothMenu);
}
