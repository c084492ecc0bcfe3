// The game with an instant clock, for end-to-end tests on a pseudo-terminal: every pause is
// recorded instead of slept, so the intro and the finale take no time, while clearing the
// screen and waiting for a key stay the real terminal's.
#include "console/console.h"
#include "console/exit.h"
#include "console/streams.h"
#include "game/command_line.h"
#include "game/startup.h"
#include "state/globals.h"

#include <iostream>

namespace {

class InstantTerminal : public RecordingConsole {
  public:
    void clear() override { terminalConsole().clear(); }
    int waitKey() override { return terminalConsole().waitKey(); }
    void restore() override { terminalConsole().restore(); }
};

} // namespace

int main(int argc, char* argv[]) {
    StandardStreams streams;
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.action != CommandAction::play) {
        return answerCommandLine(options, std::cout, std::cerr);
    }
    InstantTerminal console;
    console.keepPauseLog = false; // a long session would otherwise grow the log without end
    ScopedConsole scope(console);
    seedFromCommandLine(options);
    endProgram(runGames(gameState, fruitTable, cityTable, headlineGrid));
}
