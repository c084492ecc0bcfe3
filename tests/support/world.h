// A fresh game world, as start-up leaves it, owned by the test instead of the globals.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

struct TestWorld {
    TestWorld() {
        initDefaults(state);
        state.playerName = "Tester";
        state.currentCity = kChiquitaHq;
        state.cash = 10000;
        state.chargeForBuyout = true;
        buildFareTable(fares, state);
        initFruitTable(fruits, state);
        initCityTable(cities, state);
        initHeadlineGrid(grid);
    }

    GameState state;
    FruitTable fruits;
    CityTable cities;
    HeadlineGrid grid{};
    FareTable fares = makeFareTable();
};
