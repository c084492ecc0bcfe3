// The day loop and the city menu: one menu of turns per game day.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>

// Runs day 0 while day <= daysInGame, then the finale.
void dayLoop(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
             const FareTable& fares);

// One day's turns; screens may move the day (a lost day, the guard payoff).
void cityMenu(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
              int32_t& day, const FareTable& fares);

// Writes a random season word, no end-of-line.
void seasonWord();
