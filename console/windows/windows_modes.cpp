#include "console/windows/windows_modes.h"

#include "console/windows/windows_control.h"

#include <atomic>
#include <cstdlib>

namespace {

// Only atomics, and handles that stay open until the process ends: the control handler reads
// them on its own thread. Each "changed" flag is set before the mode is, so that a control
// event between the two still puts the saved mode back (setting a mode the console already has
// does no harm).
HANDLE inputHandle = INVALID_HANDLE_VALUE;
DWORD savedInputMode = 0;
std::atomic<bool> inputModeChanged{false};
HANDLE outputHandle = INVALID_HANDLE_VALUE;
DWORD savedOutputMode = 0;
std::atomic<bool> outputModeChanged{false};
std::atomic<bool> outputModeTried{false};

void restoreInputMode() {
    if (inputModeChanged.exchange(false)) {
        SetConsoleMode(inputHandle, savedInputMode);
    }
}

} // namespace

InputModeGuard::InputModeGuard(HANDLE input, DWORD (*modeOf)(DWORD found)) {
    DWORD found = 0;
    if (GetConsoleMode(input, &found) == FALSE) {
        return;
    }
    const DWORD wanted = modeOf(found);
    if (wanted == found) {
        active_ = true;
        return;
    }
    catchControlEvents();
    inputHandle = input;
    savedInputMode = found;
    inputModeChanged = true;
    active_ = SetConsoleMode(input, wanted) != FALSE;
    if (!active_) {
        restoreInputMode();
    }
}

InputModeGuard::~InputModeGuard() {
    restoreInputMode();
}

DWORD keyModeOf(DWORD found) {
    return (found & ~static_cast<DWORD>(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_MOUSE_INPUT |
                                        ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT)) |
           ENABLE_PROCESSED_INPUT;
}

DWORD lineModeOf(DWORD found) {
    return found | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
}

bool terminalSequencesRefusedForTests() {
    static const bool refused = std::getenv("ZANTROVELL_TEST_REFUSE_VT") != nullptr;
    return refused;
}

bool enableTerminalSequences(HANDLE output, DWORD found) {
    if (terminalSequencesRefusedForTests() || outputModeTried.exchange(true)) {
        return false;
    }
    catchControlEvents();
    outputHandle = output;
    savedOutputMode = found;
    outputModeChanged = true;
    if (SetConsoleMode(output, found | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != FALSE) {
        return true;
    }
    outputModeChanged = false;
    return false;
}

void restoreConsoleModes() {
    restoreInputMode();
    if (outputModeChanged.exchange(false)) {
        SetConsoleMode(outputHandle, savedOutputMode);
    }
}
