#include "story/finale.h"

#include "console/exit.h"

void runFinale(const GameState&, const CityTable&) {
    throw GameOver{};
}

void showCredits() {}
