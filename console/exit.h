// The way out of the program.
#pragma once

// Thrown to leave the program cleanly (information booth, end of input); caught by the games
// loop, which hands the status to endProgram.
struct ProgramExit {
    int status;
};

// The one way the process ends: restores the terminal, flushes and exits with the status.
[[noreturn]] void endProgram(int status);
