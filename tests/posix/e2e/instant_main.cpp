// The game with an instant clock, for end-to-end tests on a pseudo-terminal: every pause is
// recorded instead of slept, so the intro and the finale take no time, while clearing the
// screen and waiting for a key stay the real terminal's.
#include "console/console.h"
#include "game/program.h"

namespace {

class InstantTerminal : public RecordingConsole {
  public:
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
