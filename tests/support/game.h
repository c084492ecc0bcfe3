// A game as start-up leaves it, without the dialogue: the program's own records, owned by the
// test instead of the globals.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

struct StartedGame {
    StartedGame() {
        initDefaults(state);
        setStartingValues(state);
        state.playerName = "Tester";
        buildFareTable(fares, state);
        initWorld(world, state);
    }

    GameState state;
    World world;
    FareTable fares = makeFareTable();
};
