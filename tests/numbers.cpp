/*
 * Checks the number helpers: formatDouble gives six significant digits in %g style with the
 * exponent padded to three digits, and the money helpers clamp to the int32_t range instead of
 * wrapping, truncate toward zero, and turn NaN into zero.
 */
#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Numbers, FormatDoubleWritesSixSignificantDigitsAndAThreeDigitExponent) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1e6, "1e+006"},   {2500.25, "2500.25"},   {12.5, "12.5"}, {5.0, "5"},
        {0.5, "0.5"},      {123456.7, "123457"},   {-3.0, "-3"},   {0.00001, "1e-005"},
        {1e100, "1e+100"}, {1.5e-300, "1.5e-300"}, {0.0, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatDouble(c.value), c.text) << c.value;
    }
}

TEST(Numbers, MoneySaturatesInsteadOfOverflowing) {
    EXPECT_EQ(saturatingAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(saturatingSubtract(INT32_MIN, 1), INT32_MIN);
    EXPECT_EQ(saturatingMultiply(5000, 1000000), INT32_MAX);
    EXPECT_EQ(saturatingMultiply(-5000, 1000000), INT32_MIN);
    EXPECT_EQ(saturatingAdd(-3, 5), 2);
    EXPECT_EQ(truncateToInt32(-2.9), -2);
    EXPECT_EQ(truncateToInt32(1e300), INT32_MAX);
    EXPECT_EQ(truncateToInt32(std::nan("")), 0);
    // 10001 times 0.75 is 7500.75 and -15 times 0.9 is -13.5; both drop the fraction toward zero.
    EXPECT_EQ(scaleMoney(10001, 0.75), 7500);
    EXPECT_EQ(scaleMoney(-15, 0.9), -13);
}
