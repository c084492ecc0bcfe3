// The fruit market: buying, selling, the buyout and the cheat passwords.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>

void runMarket(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
               int32_t& day);

void showMarketScreen(const CityTable& cities, const FruitTable& fruits, const GameState& state,
                      int32_t day, int32_t baghdadWorth, int32_t marketValue);

// Moves the current city's whole stock to the player and pays the investor's bonus.
void buyOutMarket(GameState& state, CityTable& cities, int32_t& marketValue);
