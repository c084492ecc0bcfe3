#include "game/program.h"

#include "console/exit.h"
#include "console/streams.h"
#include "game/command_line.h"
#include "game/startup.h"
#include "state/globals.h"

#include <iostream>

void runProgram(int argc, const char* const argv[]) {
    StandardStreams streams;
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.action != CommandAction::play) {
        endProgram(answerCommandLine(options, std::cout, std::cerr));
    }
    seedFromCommandLine(options);
    endProgram(runGames(gameState, world));
}
