#include "game/info_booth.h"

void infoBooth(GameState&) {}

void editOptions(GameState&) {}

bool askOptionsPassword(const GameState&) {
    return false;
}
