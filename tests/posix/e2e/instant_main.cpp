// The game with an instant clock, for end-to-end tests on a pseudo-terminal: every pause is
// recorded instead of slept, so the intro and the finale take no time, while clearing the
// screen, waiting for a key and dropping what was typed during a pause stay the real
// terminal's.
#include "console/console.h"
#include "console/random.h"
#include "game/program.h"

#include <cstdlib>
#include <ctime>

namespace {

class InstantTerminal : public RecordingConsole {
  public:
    void pause(int32_t ms) override {
        RecordingConsole::pause(ms);
        if (ms > 0) {
            terminalConsole().dropTyping(); // where the pause would have ended
        }
    }
    void clear() override { terminalConsole().clear(); }
    int waitKey() override { return terminalConsole().waitKey(); }
    void restore() override { terminalConsole().restore(); }
};

// The calendar time, or the one ZANTROVELL_TEST_TIME gives (seconds since 1970), so that a
// test can play the game of the day of any date.
std::time_t testClock(std::time_t* stored) {
    std::time_t now = std::time(nullptr);
    const char* given = std::getenv("ZANTROVELL_TEST_TIME");
    uint32_t seconds = 0;
    if (given != nullptr && parseSeed(given, seconds)) {
        now = static_cast<std::time_t>(seconds);
    }
    if (stored != nullptr) {
        *stored = now;
    }
    return now;
}

} // namespace

int main(int argc, char* argv[]) {
    InstantTerminal console;
    console.keepPauseLog = false; // a long session would otherwise grow the log without end
    ScopedConsole scope(console);
    runProgram(argc, argv, testClock, true);
}
