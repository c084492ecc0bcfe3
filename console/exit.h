// The ways out of a game and out of the program.
#pragma once

// Thrown to leave the program cleanly (information booth, end of input); caught by the games
// loop, which hands the status to endProgram.
struct ProgramExit {
    int status;
};

// Thrown by the finale: the current game is over and the next one starts from the top.
struct GameOver {};

// The one way the process ends: restores the terminal, flushes and exits with the status.
[[noreturn]] void endProgram(int status);
