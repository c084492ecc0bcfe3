#include "console/console.h"
#include "console/exit.h"
#include "console/streams.h"
#include "game/command_line.h"
#include "game/startup.h"
#include "state/globals.h"

#include <iostream>

int main(int argc, char* argv[]) {
    StandardStreams streams;
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.action != CommandAction::play) {
        return answerCommandLine(options, std::cout, std::cerr);
    }
    seedFromCommandLine(options);
    endProgram(runGames(gameState, fruitTable, cityTable, headlineGrid));
}
