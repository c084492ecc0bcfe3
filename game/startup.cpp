#include "game/startup.h"

#include "console/exit.h"
#include "game/city_menu.h"
#include "story/banner.h"

#include <iostream>
#include <new>

void playGame(GameState& state, FruitTable& fruits, CityTable& cities, HeadlineGrid& grid) {
    bool introWanted = true;
    FareTable fares = makeFareTable();
    initDefaults(state);
    newGame(state, introWanted);
    buildFareTable(fares, state);
    initFruitTable(fruits, state);
    initCityTable(cities, state);
    initHeadlineGrid(grid);
    if (introWanted) {
        playIntro(state);
    }
    dayLoop(state, fruits, cities, grid, fares);
}

int runGames(GameState& state, FruitTable& fruits, CityTable& cities, HeadlineGrid& grid) {
    try {
        for (;;) {
            try {
                playGame(state, fruits, cities, grid);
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
