// The game's one source of chance: the classic C runtime generator, reproduced exactly so
// that a seeded game replays the same way on every platform.
#pragma once

#include <cstdint>
#include <string_view>

struct RandomSource {
    uint32_t state = 0;
    bool randomSeeded = false;
};

// The global generator; seeded once from the calendar time when the program starts.
extern RandomSource randomSource;

void seedRandom(uint32_t seed);
// A seed as the command line and the journal write it: decimal digits only (no sign, no space,
// no base prefix), nothing past 2^32 - 1. False, and seed untouched, for anything else.
bool parseSeed(std::string_view text, uint32_t& seed);
// Seeds from the calendar time unless the generator has already been seeded.
void seedRandomOnce();

// One raw draw, 0 to 32767.
int32_t randomDraw();
// A draw divided by 32768: [0, 1).
double randomReal();
// randomReal() x count, truncated toward zero.
int32_t randomInt(int32_t count);
// low + randomInt(high - low + 1): both ends included when low <= high.
int32_t randomInt(int32_t low, int32_t high);
