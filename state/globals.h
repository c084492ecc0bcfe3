// The program's global records. They live for the whole run; only main and the games loop
// touch them directly, every screen takes them by reference.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

extern FruitTable fruitTable;
extern CityTable cityTable;
extern GameState gameState;
extern HeadlineGrid headlineGrid;
