// The whole program: options, seeding and the games, over the standard streams.
#pragma once

#include <ctime>

// Never returns: the process ends with the games' status (or the options' answer). The
// instant-clock build installs its console before calling it, and gives a clock of its own
// (the date of --daily, the time a finished game's record is named by) and instant replays.
[[noreturn]] void runProgram(int argc, const char* const argv[],
                             std::time_t (*clock)(std::time_t*) = std::time,
                             bool instantReplay = false);
