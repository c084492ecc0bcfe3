#include "state/game_state.h"

#include "tests/support/scripted.h"

#include <gtest/gtest.h>

TEST(GameState, DefaultsWriteTheSettingsAndNothingElse) {
    GameState state;
    state.cheatsEnabled = true;
    state.cash = 77;
    state.chargeForBuyout = false;
    initDefaults(state);
    EXPECT_EQ(state.messageDelaySeconds, 5.0);
    EXPECT_EQ(state.daysInGame, 30);
    EXPECT_EQ(state.turnsPerDay, 5);
    EXPECT_EQ(state.badEventOdds, 10);
    EXPECT_EQ(state.fruitCount, 10);
    EXPECT_EQ(state.cityCount, 10);
    EXPECT_EQ(state.maxFruitPrice, 5000);
    EXPECT_EQ(state.minFruitPrice, 1);
    EXPECT_EQ(state.maxBaghdadPrice, 2250000);
    EXPECT_EQ(state.minBaghdadPrice, 1750000);
    EXPECT_EQ(state.ticketBasePrice, 100);
    EXPECT_EQ(state.bodyguardCost, 100000);
    EXPECT_EQ(state.maxMarketStock, 200);
    EXPECT_TRUE(state.cheatsEnabled);
    EXPECT_FALSE(state.chargeForBuyout);
    EXPECT_EQ(state.cash, 77);
}

TEST(GameState, NewGameTakesTheFirstWordAsNameAndTheSecondAsPassword) {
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
    EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000});
    EXPECT_EQ(state.currentCity, 5);
    EXPECT_EQ(state.cash, 10000);
    EXPECT_FALSE(state.hasWookie);
    EXPECT_TRUE(state.chargeForBuyout);
    EXPECT_TRUE(state.hasBodyguards); // carried over from the game before
    EXPECT_EQ(state.inventory[3], 4);
}

TEST(GameState, ThePasswordInCapitalsLeavesCheatsOffAndTheIntroOn) {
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
