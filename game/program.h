// The whole program: options, seeding and the games, over the standard streams.
#pragma once

// Never returns: the process ends with the games' status (or the options' answer). The
// instant-clock build installs its console before calling it.
[[noreturn]] void runProgram(int argc, const char* const argv[]);
