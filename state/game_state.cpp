#include "state/game_state.h"

#include "console/console.h"
#include "console/input.h"
#include "story/banner.h"

#include <algorithm>
#include <iostream>

static_assert(kFruitTotal == kCityTotal, "one bound serves both counts");

int32_t tableCount(int32_t count) {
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

void newGame(GameState& state, bool& introWanted) {
    showTitleBanner();

    std::cout << "What is your name? ";
    readAnswerWord(state.playerName);

    std::cout << "PASSWORD to activate cheats:";
    boundstring password;
    readAnswerWord(password);
    if (password == "grumbelo") {
        std::cout << "CHEATS ACTIVATED" << std::endl;
        state.cheatsEnabled = true;
        introWanted = false;
        messagePause(state);
    } else {
        state.cheatsEnabled = false;
    }

    state.currentCity = 5;
    state.cash = 10000;
    state.debtPaid = false;
    state.chargeForBuyout = true;
    state.hasWookie = false;
}
