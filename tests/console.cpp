/*
 * Checks the console layer through a recording double: message pauses turn seconds into whole
 * milliseconds, a scoped console sends the free pause, clear and key-wait calls to itself and
 * hands back to the previous one when it ends, and the real terminal's pause sleeps at least as
 * long as asked.
 */
#include "console/console.h"

#include "state/game_state.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Console, MessagePauseWaitsWholeSecondsOnly) {
    // Fractions are cut rather than rounded, so 2.7 s gives 2000. Negatives and anything under one
    // second add up to no wait, and 1e12 seconds saturates at INT32_MAX instead of overflowing.
    const struct {
        double seconds;
        int64_t millis;
    } cases[] = {{0.99, 0}, {-3.0, 0}, {2.7, 2000}, {2.5, 2000}, {5.0, 5000}, {1e12, INT32_MAX}};
    for (const auto& c : cases) {
        RecordingConsole console;
        ScopedConsole scope(console);
        GameState state;
        state.messageDelaySeconds = c.seconds;
        messagePause(state);
        EXPECT_EQ(console.totalPauseMillis, c.millis) << c.seconds;
    }
}

TEST(Console, TheDoubleRecordsAndTheScopePutsThePreviousConsoleBack) {
    RecordingConsole outer;
    ScopedConsole outerScope(outer);
    {
        RecordingConsole inner;
        ScopedConsole innerScope(inner);
        pauseMillis(3000);
        clearScreen();
        waitForKey();
        EXPECT_EQ(inner.pauses, std::vector<int32_t>{3000});
        EXPECT_EQ(inner.clears, 1);
        EXPECT_EQ(inner.keyWaits, 1);
    }
    clearScreen();
    EXPECT_EQ(outer.clears, 1);
}

TEST(Terminal, PausesNeverReturnEarly) {
    Console& terminal = terminalConsole();
    const auto start = std::chrono::steady_clock::now();
    terminal.pause(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    terminal.pause(0);
    terminal.pause(-5);
}
