// News headlines and the price shocks they cause.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>

// Draws the day's news (maybe a shock) and finishes the headline line.
void makeHeadline(const GameState& state, const FruitTable& fruits, CityTable& cities,
                  HeadlineGrid& grid, int32_t day);

// Writes the sentence for the cell (city, fruit) and an end-of-line.
void printHeadline(const FruitTable& fruits, const CityTable& cities, const HeadlineGrid& grid,
                   const GameState& state, int32_t fruit, int32_t city);
