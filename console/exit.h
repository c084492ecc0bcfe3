// The way out of the program.
#pragma once

// Thrown to leave the program cleanly (information booth, end of input); caught by the games
// loop, which hands the status to endProgram.
struct ProgramExit {
    int status;
};

#include <string>

// A line for standard error when the program ends, after the terminal is put back and after
// the journal's lines: something the run could not do that the game went on without. Only the
// first line given is written.
void sayAtEnd(const std::string& line);

// The one way the process ends: restores the terminal, flushes and exits with the status.
[[noreturn]] void endProgram(int status);
