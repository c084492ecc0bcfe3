/*
 * Checks that initDefaults sets the numeric game settings and the message delay to their defaults,
 * and leaves cheats, cash and the buyout charge as they were.
 */
#include "state/game_state.h"

#include "tests/support/scripted.h"

#include <gtest/gtest.h>

TEST(GameState, DefaultsWriteTheSettingsAndNothingElse) {
    GameState state;
    // These fields are set away from any default, so if initDefaults reset them the checks at the
    // end would fail.
    state.cheatsEnabled = true;
    state.cash = 77;
    state.chargeForBuyout = false;
    initDefaults(state);
    EXPECT_EQ(state.messageDelaySeconds, 5.0);
    // Each row pairs a field's value with its default; the field name goes into the failure
    // message.
    const struct {
        const char* field;
        int32_t value;
        int32_t expected;
    } settings[] = {
        {"daysInGame", state.daysInGame, 30},
        {"turnsPerDay", state.turnsPerDay, 5},
        {"badEventOdds", state.badEventOdds, 10},
        {"fruitCount", state.fruitCount, 10},
        {"cityCount", state.cityCount, 10},
        {"maxFruitPrice", state.maxFruitPrice, 5000},
        {"minFruitPrice", state.minFruitPrice, 1},
        {"maxBaghdadPrice", state.maxBaghdadPrice, 2250000},
        {"minBaghdadPrice", state.minBaghdadPrice, 1750000},
        {"ticketBasePrice", state.ticketBasePrice, 100},
        {"bodyguardCost", state.bodyguardCost, 100000},
        {"maxMarketStock", state.maxMarketStock, 200},
    };
    for (const auto& setting : settings) {
        EXPECT_EQ(setting.value, setting.expected) << setting.field;
    }
    EXPECT_TRUE(state.cheatsEnabled);
    EXPECT_FALSE(state.chargeForBuyout);
    EXPECT_EQ(state.cash, 77);
}
