// Start-up and the loop over games.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

// Banner, name, start-up password and the starting values of a new game; a correct password
// turns cheats on and the intro off.
void newGame(GameState& state, bool& introWanted);

// One game from the top: defaults, new-game dialogue, world tables, intro, day loop.
void playGame(GameState& state, World& world);

// Plays games one after another; a finale ends its game by unwinding back here, so games
// never nest. Returns the program's exit status once the player quits or the input ends.
int runGames(GameState& state, World& world);
