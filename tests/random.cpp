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
        const int32_t wide = randomInt(INT32_MIN, INT32_MAX); // no overflow at the extremes
        EXPECT_LE(wide, INT32_MAX);
    }
    EXPECT_TRUE(sawLowest);
    EXPECT_EQ(randomInt(0), 0);
}
