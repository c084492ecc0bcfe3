/*
 * Tests start-up: runGames from a started game, and newGame reading a name and an optional
 * password. Input that ends at any prompt must still end the program with status 0, no error
 * output and a last newline. The exact lowercase password turns cheats on and skips the intro, and
 * a new game resets cash, city and some flags while other state carries over.
 */
#include "game/startup.h"

#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

TEST(Startup, EndedInputEndsTheProgramWithStatusZeroAtAnyPrompt) {
    // Scripts that stop before the name, after it, after the password, and further into play.
    const char* scripts[] = {"", "Ann", "Ann grumbelo", "Ann grumbelo 5 5 x"};
    for (const char* script : scripts) {
        StartedGame w;
        Scripted run(script);
        EXPECT_EQ(runGames(w.state, w.world), 0) << script;
        EXPECT_EQ(run.io.errors(), "");
        const std::string out = run.output();
        EXPECT_EQ(out.back(), '\n');
    }
}

TEST(Startup, ANewGameShowsTheBannerNameAndPasswordThenTheCityMenu) {
    StartedGame w;
    w.state.cash = 3;
    w.world.cities[0].worth = 1234;
    Scripted run("Ann\nnope\n");
    EXPECT_EQ(runGames(w.state, w.world), 0);
    const std::string out = run.output();
    const size_t name = out.find("\n\n\nWhat is your name? PASSWORD to activate cheats:");
    ASSERT_NE(name, std::string::npos);
    EXPECT_NE(out.find("You're currently in: Chiquita HQ\t\t\t\t30 days left\n", name),
              std::string::npos);
    // Starting the game replaces the cash of 3 with 10000.
    EXPECT_EQ(w.state.cash, 10000);
    EXPECT_EQ(w.world.cities[0].worth, 1234); // carried over until the first market visit
}

TEST(NewGame, NewGameTakesTheFirstWordAsNameAndTheSecondAsPassword) {
    // Name and password are both taken from a single line, split at the blank.
    Scripted run("Ann grumbelo\nnext");
    GameState state;
    state.hasWookie = true;
    state.hasBodyguards = true;
    state.inventory[3] = 4;
    initDefaults(state);
    bool introWanted = true;
    newGame(state, introWanted);
    EXPECT_EQ(state.playerName, "Ann");
    EXPECT_TRUE(state.cheatsEnabled);
    EXPECT_FALSE(introWanted);
    EXPECT_NE(run.output().find("What is your name? PASSWORD to activate cheats:CHEATS "
                                "ACTIVATED\n"),
              std::string::npos);
    // Turning cheats on costs one 5000 ms pause after the message.
    EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000});
    EXPECT_EQ(state.currentCity, 5);
    EXPECT_EQ(state.cash, 10000);
    EXPECT_FALSE(state.hasWookie);
    EXPECT_TRUE(state.chargeForBuyout);
    EXPECT_TRUE(state.hasBodyguards); // carried over from the game before
    EXPECT_EQ(state.inventory[3], 4);
}

TEST(NewGame, ThePasswordInCapitalsLeavesCheatsOffAndTheIntroOn) {
    // The password is matched case-sensitively, so the capitalised form changes nothing and pauses
    // nothing.
    Scripted run("Bob\nGRUMBELO\n");
    GameState state;
    state.cheatsEnabled = true;
    initDefaults(state);
    bool introWanted = true;
    newGame(state, introWanted);
    EXPECT_FALSE(state.cheatsEnabled);
    EXPECT_TRUE(introWanted);
    EXPECT_EQ(run.output().find("CHEATS"), std::string::npos);
    EXPECT_TRUE(run.console.pauses.empty());
}
