#include "console/input.h"

#include "console/exit.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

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

TEST(Input, DoublesReadAsStreamExtractionDoesAndKeepTheOldValueOnANonNumber) {
    std::istringstream in("2.9 -2.9 +.5 7. 1e3 2.5E-1 nope\n- 1\n. 1\n1e 1\n1.5x\n4e5e6\n0x10");
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 2.9);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), -2.9);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 0.5);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 7.0);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 1000.0);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 0.25);
    // Not numbers: the old value, and the rest of the line dropped.
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0); // nope
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0); // "-"
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0); // "."
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0); // "1e"
    // A number stops at the first character that cannot continue it; that one is read next.
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 1.5);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0); // "x"
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 4e5);
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 5.0), 5.0); // "e6"
    EXPECT_DOUBLE_EQ(readDoubleFrom(in, 0.0), 0.0); // "0", then "x10"
}

// One rule for numbers beyond their type's range: the nearest bound, and the rest of the line
// stays for the next read.
TEST(Input, NumbersBeyondRangeReadAsTheNearestBoundAndKeepTheRestOfTheLine) {
    constexpr double kMax = std::numeric_limits<double>::max();
    struct Case {
        const char* text;
        bool isDouble;
        double first;
        int32_t next;
    };
    const Case cases[] = {
        {"99999999999 0", false, INT32_MAX, 0},
        {"-99999999999 7", false, INT32_MIN, 7},
        {"1e999 0", true, kMax, 0},
        {"-1e999 7", true, -kMax, 7},
        {"1e400x\n3", true, kMax, -1},
        {"1e-999 4", true, 0.0, 4},
        {"99999999999x\n3", false, INT32_MAX, -1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        if (c.isDouble) {
            EXPECT_EQ(readDoubleFrom(in, -1.0), c.first) << c.text;
        } else {
            EXPECT_EQ(readIntFrom(in, -1), c.first) << c.text;
        }
        EXPECT_EQ(readIntFrom(in, -1), c.next) << c.text; // "x": not a number, line dropped
    }
}

// A long line costs one answer: the answer is cut at the longest kept, and the rest of its
// line goes with it.
TEST(Input, AnAnswerLongerThanTheLongestIsCutAndTheRestOfItsLineDropped) {
    const size_t longer = size_t{3} * kLongestAnswer;
    const std::string longWord(longer, 'w');
    const std::string digits(longer, '9');
    const std::string blank(longer, ' ');
    std::istringstream in(longWord + " more\n" + digits + " 5\n1" + digits + " 5\n" + blank +
                          "next");
    boundstring word;
    readAnswerWordFrom(in, word);
    EXPECT_EQ(word.length(), kLongestAnswer);
    EXPECT_EQ(word, longWord.substr(0, kLongestAnswer).c_str());
    EXPECT_EQ(readIntFrom(in, 0), INT32_MAX);
    EXPECT_EQ(readDoubleFrom(in, 0.0), std::numeric_limits<double>::max());
    readAnswerWordFrom(in, word); // a long blank before the answer is no answer at all
    EXPECT_EQ(word, "next");

    // Exactly the longest is whole: what follows on its line stays.
    std::istringstream exact(longWord.substr(0, kLongestAnswer) + " more");
    readAnswerWordFrom(exact, word);
    readAnswerWordFrom(exact, word);
    EXPECT_EQ(word, "more");
}

TEST(InputDeathTest, AnEndlessLineEndsTheProgramWithStatusOne) {
    const std::string endless(kEndlessLine + 1, '\0');
    const std::string message = "a line of standard input runs past 8 MiB";
    const auto reads = [](const std::string& text, int which) {
        std::istringstream in(text);
        boundstring word;
        switch (which) {
        case 0:
            readAnswerWordFrom(in, word);
            break;
        case 1:
            readIntFrom(in, 0);
            break;
        default:
            readDoubleFrom(in, 0.0);
        }
    };
    EXPECT_EXIT(reads(endless, 0), testing::ExitedWithCode(1), message);
    EXPECT_EXIT(reads(endless, 1), testing::ExitedWithCode(1), message);
    EXPECT_EXIT(reads(std::string(kEndlessLine + 1, '7'), 1), testing::ExitedWithCode(1), message);
    EXPECT_EXIT(reads(std::string(kEndlessLine + 1, '7'), 2), testing::ExitedWithCode(1), message);
    EXPECT_EXIT(reads(std::string(kEndlessLine + 1, ' ') + "x", 0), testing::ExitedWithCode(1),
                message);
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
