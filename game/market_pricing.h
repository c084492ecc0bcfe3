// Market restock and pricing, honouring the headline shocks.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>

// Redraws Baghdad's stock and prices; returns its worth, clamped after every fruit.
int32_t revalueBaghdad(HeadlineGrid& grid, CityTable& cities, const FruitTable& fruits,
                       int32_t worth, int32_t day, const GameState& state);

// Restocks and reprices the current city; returns value plus the stock's value.
int32_t restockMarket(HeadlineGrid& grid, CityTable& cities, const FruitTable& fruits,
                      const GameState& state, int32_t day, int32_t value);
