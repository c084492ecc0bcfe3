// The Baghdad finale, the credits and the password list.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>

// Thrown by the finale: the current game is over and the next one starts from the top.
struct GameOver {
    int32_t day; // the day counter the finale came on, 0 for the first day
};

// Plays the finale, then ends the game: throws GameOver, never returns. day: the day counter
// it comes on.
[[noreturn]] void runFinale(const GameState& state, const CityTable& cities, int32_t day);
void showCredits();
