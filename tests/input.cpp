#include "console/input.h"

#include "console/exit.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(Input, IntegersSaturateAndNonNumbersKeepTheCallersValue) {
    std::istringstream in("42 -7 99999999999 -99999999999 abc rest of line\n 12x\n3");
    EXPECT_EQ(readIntFrom(in, 0), 42);
    EXPECT_EQ(readIntFrom(in, 0), -7);
    EXPECT_EQ(readIntFrom(in, 0), INT32_MAX);
    EXPECT_EQ(readIntFrom(in, 0), INT32_MIN);
    EXPECT_EQ(readIntFrom(in, -1), -1); // "abc": the line is dropped
    EXPECT_EQ(readIntFrom(in, 0), 12);
    EXPECT_EQ(readIntFrom(in, 5), 5); // "x" left over from "12x"
    EXPECT_EQ(readIntFrom(in, 5), 3);
}

TEST(Input, DoublesKeepTheOldValueOnANonNumber) {
    std::istringstream in("2.9 -2.9 nope\n1e999 7");
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 2.9);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), -2.9);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0);
    EXPECT_GT(readDoubleFrom(in, 0.0), 1e300); // overflow reads as huge, not as nothing
}

TEST(Input, EndedInputEndsTheProgramWithStatusZero) {
    Scripted run("  7");
    EXPECT_EQ(readInt(0), 7);
    try {
        readInt(0);
        FAIL() << "no exit";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    boundstring word;
    EXPECT_THROW(readAnswerWord(word), ProgramExit);
    EXPECT_EQ(run.output(), "\n\n");
}
