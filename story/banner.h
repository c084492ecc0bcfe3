// The title banner and the intro story.
#pragma once

#include "state/game_state.h"

void showTitleBanner();
void playIntro(const GameState& state);
