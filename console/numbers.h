// Money arithmetic that never overflows, and the one way doubles are written.
#pragma once

#include <cstdint>
#include <string>

// Nearest 32-bit value: sums, products and fractions of game values saturate instead of
// wrapping, so a huge cheat or price can never turn into undefined behaviour.
int32_t saturate(int64_t value);
int32_t saturatingAdd(int32_t a, int32_t b);
int32_t saturatingSubtract(int32_t a, int32_t b);
int32_t saturatingMultiply(int32_t a, int32_t b);

// Truncates toward zero to a whole number; out-of-range values saturate, NaN gives 0.
int32_t truncateToInt32(double value);

// amount x fraction in double precision, truncated toward zero (three quarters of the
// cash, the 5 % fee, ...).
int32_t scaleMoney(int32_t amount, double fraction);

// C's %g with six significant digits and an exponent of at least three digits:
// 1e+006, 2500.25, 12.5, 5.
std::string formatDouble(double value);
