#include "console/console.h"
#include "console/exit.h"
#include "console/random.h"
#include "game/startup.h"
#include "state/globals.h"

int main() {
    seedRandomOnce();
    endProgram(runGames(gameState, fruitTable, cityTable, headlineGrid));
}
