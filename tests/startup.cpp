#include "game/startup.h"

#include "tests/support/scripted.h"
#include "tests/support/world.h"

#include <gtest/gtest.h>

TEST(Startup, EndedInputEndsTheProgramWithStatusZeroAtAnyPrompt) {
    const char* scripts[] = {"", "Ann", "Ann grumbelo", "Ann grumbelo 5 5 x"};
    for (const char* script : scripts) {
        TestWorld w;
        Scripted run(script);
        EXPECT_EQ(runGames(w.state, w.fruits, w.cities, w.grid), 0) << script;
        EXPECT_EQ(run.io.errors(), "");
        const std::string out = run.output();
        EXPECT_EQ(out.back(), '\n');
    }
}

TEST(Startup, ANewGameShowsTheBannerNameAndPasswordThenTheCityMenu) {
    TestWorld w;
    w.state.cash = 3;
    w.cities[0].worth = 1234;
    Scripted run("Ann\nnope\n");
    EXPECT_EQ(runGames(w.state, w.fruits, w.cities, w.grid), 0);
    const std::string out = run.output();
    const size_t name = out.find("\n\n\nWhat is your name? PASSWORD to activate cheats:");
    ASSERT_NE(name, std::string::npos);
    EXPECT_NE(out.find("You're currently in: Chiquita HQ\t\t\t\t30 days left\n", name),
              std::string::npos);
    EXPECT_EQ(w.state.cash, 10000);
    EXPECT_EQ(w.cities[0].worth, 1234); // carried over until the first market visit
}
