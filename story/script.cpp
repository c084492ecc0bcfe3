/*
 * Writes scripted lines to standard output, each followed by the requested newlines and an
 * optional pause; sayAs puts the player's name first.
 */
#include "story/script.h"

#include "console/console.h"

#include <iostream>

void say(const char* line, int32_t pauseAfter, int endLines) {
    std::cout << line;
    for (int i = 0; i < endLines; ++i) {
        std::cout << std::endl;
    }
    if (pauseAfter > 0) {
        pauseMillis(pauseAfter);
    }
}

void sayAs(const GameState& state, const char* line, int32_t pauseAfter, int endLines) {
    std::cout << state.playerName;
    say(line, pauseAfter, endLines);
}
