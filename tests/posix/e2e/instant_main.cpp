// The game with an instant clock, for end-to-end tests on a pseudo-terminal: every pause is
// recorded instead of slept, so the intro and the finale take no time, while clearing the
// screen, waiting for a key and dropping what was typed during a pause stay the real
// terminal's.
#include "console/console.h"
#include "game/program.h"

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

} // namespace

int main(int argc, char* argv[]) {
    InstantTerminal console;
    console.keepPauseLog = false; // a long session would otherwise grow the log without end
    ScopedConsole scope(console);
    runProgram(argc, argv);
}
