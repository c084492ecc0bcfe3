// The Baghdad finale, the credits and the password list.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

// Thrown by the finale: the current game is over and the next one starts from the top.
struct GameOver {};

// Plays the finale, then ends the game: throws GameOver, never returns.
[[noreturn]] void runFinale(const GameState& state, const CityTable& cities);
void showCredits();
