// The program's global records. They live for the whole run; only main touches them directly,
// every screen takes them by reference.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

extern World world;
extern GameState gameState;
