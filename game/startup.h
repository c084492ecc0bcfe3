// Start-up and the loop over games.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

// Told what a run of games does, for whoever keeps its records. Nothing the game shows or
// reads depends on it.
class GamesObserver {
  public:
    virtual ~GamesObserver() = default;
    // Around the read of the start-up password.
    virtual void passwordAsked() {}
    virtual void passwordRead() {}
    // A finale has decided the game; day is the day counter it came on.
    virtual void gameOver(const GameState& state, const World& world, int32_t day) = 0;
};

// Banner, name, start-up password and the starting values of a new game; a correct password
// turns cheats on and the intro off.
void newGame(GameState& state, bool& introWanted, GamesObserver* observer = nullptr);

// One game from the top: defaults, new-game dialogue, world tables, intro, day loop.
void playGame(GameState& state, World& world, GamesObserver* observer = nullptr);

// Plays games one after another; a finale ends its game by unwinding back here, so games
// never nest. Returns the program's exit status once the player quits or the input ends.
int runGames(GameState& state, World& world, GamesObserver* observer = nullptr);
