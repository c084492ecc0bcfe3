#include "console/console.h"

#include "console/exit.h"
#include "console/numbers.h"
#include "state/game_state.h"

#include <cstdlib>
#include <iostream>

namespace {
Console* installed = nullptr;
}

Console& activeConsole() {
    return installed != nullptr ? *installed : terminalConsole();
}

ScopedConsole::ScopedConsole(Console& console) : previous_(installed) {
    installed = &console;
}

ScopedConsole::~ScopedConsole() {
    installed = previous_;
}

void RecordingConsole::pause(int32_t ms) {
    if (keepPauseLog) {
        pauses.push_back(ms);
    }
    if (ms > 0) {
        totalPauseMillis += ms;
    }
}

void pauseMillis(int32_t ms) {
    activeConsole().pause(ms);
}

void messagePause(const GameState& state) {
    // Whole seconds only: 2.7 waits two seconds, anything below one not at all.
    const int32_t seconds = truncateToInt32(state.messageDelaySeconds);
    pauseMillis(saturatingMultiply(seconds, 1000));
}

void clearScreen() {
    activeConsole().clear();
}

int waitForKey() {
    return activeConsole().waitKey();
}

void endProgram(int status) {
    std::cout.flush();
    std::cerr.flush();
    activeConsole().restore();
    std::exit(status);
}
