/*
 * Holds the settings defaults, the player's start values, the bound that keeps the settings'
 * counts inside the ten-row tables, and the message pause. initDefaults only writes settings and
 * setStartingValues only writes player fields, so a new game needs both. Fields neither touches,
 * such as the inventory or the bodyguard flag, keep whatever they held before.
 */
#include "state/game_state.h"

#include "console/console.h"
#include "console/numbers.h"
#include "state/world.h"

#include <algorithm>

// tableCount clamps both counts with kFruitTotal, which is right only while the two table sizes
// match.
static_assert(kFruitTotal == kCityTotal, "one bound serves both counts");

int32_t tableCount(int32_t count) {
    // tableCount(0) gives 1, tableCount(15) gives 10, and tableCount(7) gives 7.
    return std::clamp(count, int32_t{1}, kFruitTotal);
}

void initDefaults(GameState& state) {
    state.messageDelaySeconds = 5.0;
    state.daysInGame = 30;
    state.turnsPerDay = 5;
    state.badEventOdds = 10;
    state.fruitCount = 10;
    state.cityCount = 10;
    state.maxFruitPrice = 5000;
    state.minFruitPrice = 1;
    state.maxBaghdadPrice = 2250000;
    state.minBaghdadPrice = 1750000;
    state.ticketBasePrice = 100;
    state.bodyguardCost = 100000;
    state.maxMarketStock = 200;
}

void setStartingValues(GameState& state) {
    state.currentCity = kChiquitaHq;
    state.cash = 10000;
    state.debtPaid = false;
    state.chargeForBuyout = true;
    state.hasWookie = false;
}

void messagePause(const GameState& state) {
    // The cast to whole seconds comes before the scaling to milliseconds: 2.7 becomes 2, which
    // waits 2000 ms.
    const int32_t seconds = truncateToInt32(state.messageDelaySeconds);
    pauseMillis(saturatingMultiply(seconds, 1000));
}
