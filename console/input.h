// Reading the player's answers from standard input, once for every screen.
//
// A reply that is not a number leaves the value the caller passes in, clears the
// stream and drops the rest of that line. A number beyond its type's range reads as
// the nearest bound, and the rest of its line stays for the next read. When standard
// input has ended, the read ends the program cleanly (ProgramExit with status 0)
// instead of letting a prompt spin.
#pragma once

#include "headers/boundstring.h"

#include <cstdint>
#include <iosfwd>

// The most of one answer that is kept, far more than anyone types (a terminal's own line
// editing holds 4 KiB): a longer answer is cut there and the rest of its line dropped.
inline constexpr int32_t kLongestAnswer = 64 * 1024;
// A line still going on after this many bytes is no player's answer (standard input from
// /dev/zero): the read ends the program with status 1 and a message instead of going on.
inline constexpr int64_t kEndlessLine = int64_t{8} * 1024 * 1024;

void readAnswerWord(boundstring& word);
int32_t readInt(int32_t valueIfNotANumber);
double readDouble(double valueIfNotANumber);

// The same rules on any stream; the functions above use standard input.
void readAnswerWordFrom(std::istream& in, boundstring& word);
int32_t readIntFrom(std::istream& in, int32_t valueIfNotANumber);
double readDoubleFrom(std::istream& in, double valueIfNotANumber);

// Ends the program because the input has ended (writes a last end-of-line).
[[noreturn]] void inputEnded();
