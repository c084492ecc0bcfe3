#include "console/random.h"

#include "console/numbers.h"

#include <ctime>

RandomSource randomSource;

void seedRandom(uint32_t seed) {
    randomSource.state = seed;
    randomSource.randomSeeded = true;
}

void seedRandomOnce() {
    if (!randomSource.randomSeeded) {
        seedRandom(static_cast<uint32_t>(std::time(nullptr)));
    }
}

int32_t randomDraw() {
    randomSource.state = randomSource.state * 214013u + 2531011u; // wraps modulo 2^32
    return static_cast<int32_t>((randomSource.state >> 16) & 0x7FFFu);
}

double randomReal() {
    return randomDraw() / 32768.0;
}

namespace {
// Shared by both forms; the count is wide so that extreme bounds cannot overflow.
int64_t scaledDraw(int64_t count) {
    return static_cast<int64_t>(randomReal() * static_cast<double>(count));
}
} // namespace

int32_t randomInt(int32_t count) {
    return saturate(scaledDraw(count));
}

int32_t randomInt(int32_t low, int32_t high) {
    // A negative count (high < low - 1) reaches below low, as callers with money bounds expect.
    const int64_t count = static_cast<int64_t>(high) - low + 1;
    return saturate(low + scaledDraw(count));
}

bool parseSeed(std::string_view text, uint32_t& seed) {
    if (text.empty()) {
        return false;
    }
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > UINT32_MAX) {
            return false;
        }
    }
    seed = static_cast<uint32_t>(value);
    return true;
}
