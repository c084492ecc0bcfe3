/*
 * Routes pauses, clears and key waits to one process-wide console: the one last installed by a
 * live ScopedConsole, else the terminal. Each ScopedConsole puts back what it found, so nested
 * scopes must end in reverse order.
 */
#include "console/console.h"

#include "console/streams.h"

#include <chrono>
#include <thread>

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
    // A pause of zero or less is still logged but adds nothing to the total.
    if (ms > 0) {
        totalPauseMillis += ms;
    }
}

void sleepMillis(int32_t ms) {
    if (ms <= 0) {
        return;
    }
    // Sleep to a deadline on the steady clock: never early, never spinning.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Rechecked in a loop so that a wake before the deadline sleeps again instead of returning
    // early.
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
    }
}

void pauseMillis(int32_t ms) {
    checkOutput();
    activeConsole().pause(ms);
}

void clearScreen() {
    activeConsole().clear();
}

int waitForKey() {
    checkOutput();
    return activeConsole().waitKey();
}
