#include "game/program.h"

#include "console/exit.h"
#include "console/streams.h"
#include "game/command_line.h"
#include "game/startup.h"
#include "state/globals.h"

#include <cstdlib>
#include <iostream>

void runProgram(int argc, const char* const argv[]) {
    StandardStreams streams;
    const CommandLine options = parseCommandLine(argc, argv);
    if (options.action != CommandAction::play) {
        const int status = answerCommandLine(options, std::cout, std::cerr);
        std::cout.flush();
        std::exit(status);
    }
    seedFromCommandLine(options);
    endProgram(runGames(gameState, world));
}
