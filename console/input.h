// Reading the player's answers from standard input, once for every screen.
//
// A reply that is not a number leaves the value the caller passes in, clears the
// stream and drops the rest of that line. A number beyond the 32-bit range reads as
// the nearest bound. When standard input has ended, the read ends the program
// cleanly (ProgramExit with status 0) instead of letting a prompt spin.
#pragma once

#include "headers/boundstring.h"

#include <cstdint>
#include <iosfwd>

void readAnswerWord(boundstring& word);
int32_t readInt(int32_t valueIfNotANumber);
double readDouble(double valueIfNotANumber);

// The same rules on any stream; the functions above use standard input.
int32_t readIntFrom(std::istream& in, int32_t valueIfNotANumber);
double readDoubleFrom(std::istream& in, double valueIfNotANumber);

// Ends the program because the input has ended (writes a last end-of-line).
[[noreturn]] void inputEnded();
