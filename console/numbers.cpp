/*
 * Clamps 64-bit money results to the int32 range instead of letting them wrap, and turns doubles
 * into whole numbers by truncating toward zero with the same clamping. formatDouble writes doubles
 * with %g and pads the exponent to three digits.
 */
#include "console/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
} // namespace

int32_t saturate(int64_t value) {
    if (value < kMin) {
        return static_cast<int32_t>(kMin);
    }
    if (value > kMax) {
        return static_cast<int32_t>(kMax);
    }
    return static_cast<int32_t>(value);
}

int32_t saturatingAdd(int32_t a, int32_t b) {
    // Two int32 values always add exactly in 64 bits, so only the clamp can change the result:
    // 2147483647 + 1 gives 2147483648, which becomes 2147483647.
    return saturate(static_cast<int64_t>(a) + static_cast<int64_t>(b));
}

int32_t saturatingSubtract(int32_t a, int32_t b) {
    return saturate(static_cast<int64_t>(a) - static_cast<int64_t>(b));
}

int32_t saturatingMultiply(int32_t a, int32_t b) {
    return saturate(static_cast<int64_t>(a) * static_cast<int64_t>(b));
}

int32_t truncateToInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    // Both int32 limits are exact doubles, so a value at a limit or beyond it, infinities
    // included, takes that limit.
    if (value <= static_cast<double>(kMin)) {
        return static_cast<int32_t>(kMin);
    }
    if (value >= static_cast<double>(kMax)) {
        return static_cast<int32_t>(kMax);
    }
    return static_cast<int32_t>(value); // the conversion truncates toward zero
}

int32_t scaleMoney(int32_t amount, double fraction) {
    return truncateToInt32(static_cast<double>(amount) * fraction);
}

std::string formatDouble(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    std::string text(buffer);
    // Widen the exponent to three digits, as the game has always shown it.
    const size_t e = text.find('e');
    // The exponent digits start two places past 'e', after its sign. For "1e+06", e is 1 and there
    // are two digits, so one '0' is inserted, giving "1e+006".
    if (e != std::string::npos && e + 2 < text.size()) {
        const size_t digits = text.size() - (e + 2);
        if (digits < 3) {
            text.insert(e + 2, 3 - digits, '0');
        }
    }
    return text;
}
