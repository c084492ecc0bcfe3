#include "console/random.h"

#include <gtest/gtest.h>

TEST(Random, ReproducesTheClassicGenerator) {
    seedRandom(1);
    EXPECT_EQ(randomDraw(), 41);
    EXPECT_EQ(randomDraw(), 18467);
    EXPECT_EQ(randomDraw(), 6334);
    seedRandom(1);
    EXPECT_EQ(randomInt(1, 4), 1);
    EXPECT_EQ(randomInt(1, 4), 3);
    EXPECT_EQ(randomInt(1, 4), 1);
}

TEST(Random, BoundsGiveTheFormulasValues) {
    seedRandom(7);
    bool sawLowest = false;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(randomInt(5, 5), 5);
        EXPECT_EQ(randomInt(0, 0), 0);
        const int32_t below = randomInt(0, -50); // count -49 reaches down, not up
        EXPECT_LE(below, 0);
        EXPECT_GE(below, -48);
        sawLowest = sawLowest || below == -48;
    }
    EXPECT_TRUE(sawLowest);
    // The widest bounds: count 2^32, so each draw is a step of 2^17 up from the lowest value,
    // with no overflow on the way (seed 1 draws 41, then 18467).
    seedRandom(1);
    EXPECT_EQ(randomInt(INT32_MIN, INT32_MAX), INT32_MIN + 41 * 131072);
    EXPECT_EQ(randomInt(INT32_MIN, INT32_MAX), 273022976); // INT32_MIN + 18467 * 2^17
    EXPECT_EQ(randomInt(0), 0);
}
