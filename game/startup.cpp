#include "game/startup.h"

#include "console/console.h"
#include "console/exit.h"
#include "console/input.h"
#include "console/visible.h"
#include "game/city_menu.h"
#include "story/banner.h"
#include "story/finale.h"
#include "story/passwords.h"

#include <iostream>
#include <new>

namespace {

// The name is written on many screens: a control character in it is shown as ^X, never acted
// on by the terminal. Printable names, UTF-8 included, stay as typed.
void makeVisible(boundstring& name) {
    std::string typed;
    for (int32_t i = 0; i < name.length(); ++i) {
        typed += name[i];
    }
    const std::string shown = visible(typed);
    if (shown != typed) {
        name = shown.c_str();
    }
}

} // namespace

void newGame(GameState& state, bool& introWanted) {
    showTitleBanner();

    std::cout << "What is your name? ";
    readAnswerWord(state.playerName);
    makeVisible(state.playerName);

    std::cout << "PASSWORD to activate cheats:";
    boundstring password;
    readAnswerWord(password);
    if (password == kStartupPassword.word) {
        std::cout << "CHEATS ACTIVATED" << std::endl;
        state.cheatsEnabled = true;
        introWanted = false;
        messagePause(state);
    } else {
        state.cheatsEnabled = false;
    }

    setStartingValues(state);
}

void playGame(GameState& state, World& world) {
    bool introWanted = true;
    FareTable fares = makeFareTable();
    initDefaults(state);
    newGame(state, introWanted);
    buildFareTable(fares, state);
    initWorld(world, state);
    if (introWanted) {
        playIntro(state);
    }
    dayLoop(state, world.fruits, world.cities, world.headlines, fares);
}

int runGames(GameState& state, World& world) {
    try {
        for (;;) {
            try {
                playGame(state, world);
            } catch (const GameOver&) {
                // The finale has run; the next game starts from the top.
            }
        }
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const std::bad_alloc&) {
        // A word typed without end (standard input from /dev/zero) is the usual way here.
        std::cerr << "zantrovell: out of memory" << std::endl;
        return 1;
    }
}
