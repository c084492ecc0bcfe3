// Writing the lines of a scripted scene: text, end-of-lines and the pause after it.
#pragma once

#include "state/game_state.h"

#include <cstdint>

// One line and its end-of-lines (two leave a blank line), then the pause that lets it sink in.
void say(const char* line, int32_t pauseAfter = 0, int endLines = 1);

// The player speaks: the name, then the words on the same line.
void sayAs(const GameState& state, const char* line, int32_t pauseAfter = 0, int endLines = 1);
