// The airport: the day's headline, the fares, the ticket and the flight.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>

void visitAirport(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
                  int32_t day, const FareTable& fares);

// Writes where the headline is seen ("BillBoard", "Blimp", ...), no end-of-line.
void printHeadlineMedium();
