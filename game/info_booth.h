// The information booth: intro, help, cheating hint, credits, options and the way out.
#pragma once

#include "state/game_state.h"

void infoBooth(GameState& state);
void editOptions(GameState& state);
// True when the player types the options password; a wrong one is refused with a pause.
bool askOptionsPassword(const GameState& state);
