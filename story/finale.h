// The Baghdad finale, the credits and the password list.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

// Plays the finale, then ends the game: throws GameOver, never returns.
[[noreturn]] void runFinale(const GameState& state, const CityTable& cities);
void showCredits();
