/*
 * Tests the growable boundstring: how capacity grows and is reused, that copies own their text,
 * self-append, case-sensitive equality, reading words from a stream with a length limit, and the
 * exit with status 1 on a bad index.
 */
#include "headers/boundstring.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

TEST(Boundstring, AppendingOneCharacterAtATimeDoublesTheBuffer) {
    boundstring s;
    EXPECT_EQ(s.capacity(), 1);
    std::vector<int32_t> capacities;
    // Capacities are recorded only when they change. From 1 they go to 4, 10, 22 and 46, each
    // twice the one before plus two.
    for (char c = 'a'; c < 'a' + 22; ++c) {
        s += c;
        if (capacities.empty() || capacities.back() != s.capacity()) {
            capacities.push_back(s.capacity());
        }
        if (s.length() == 5) {
            EXPECT_EQ(s.capacity(), 10);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int32_t>{4, 10, 22, 46}));
    EXPECT_STREQ(s.c_str(), "abcdefghijklmnopqrstuv");
}

TEST(Boundstring, AssignmentReusesALargeEnoughBufferAndTakesAnExactOneOtherwise) {
    boundstring s;
    for (int i = 0; i < 5; ++i) {
        s += 'x'; // buffer of 10
    }
    ASSERT_EQ(s.capacity(), 10);
    s = "hello";
    EXPECT_EQ(s.capacity(), 10);
    EXPECT_EQ(s.length(), 5);
    s = "twenty characters!!!";
    // Twenty characters do not fit the buffer of 10, so the new one holds 21, one more than the
    // text.
    EXPECT_EQ(s.capacity(), 21);
    EXPECT_EQ(s, "twenty characters!!!");
    s = 'q';
    EXPECT_EQ(s.length(), 1);
    // A single character fits, so the buffer of 21 is kept.
    EXPECT_EQ(s.capacity(), 21);
}

TEST(Boundstring, AppendingAStringToItselfDoublesItsText) {
    boundstring s("abc");
    s += s;
    EXPECT_EQ(s, "abcabc");
    const boundstring& same = s; // self-assignment as real code meets it: by alias
    s = same;
    EXPECT_EQ(s, "abcabc");
}

TEST(Boundstring, CopiesOwnTheirText) {
    boundstring a("fig");
    boundstring b(a);
    b += 's';
    EXPECT_EQ(a, "fig");
    EXPECT_EQ(b, "figs");
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(boundstring("Fig") == "fig"); // case counts
}

TEST(Boundstring, ReadWordTakesOneWordAndPutsTheBlankBack) {
    std::istringstream in("   first second\nthird");
    boundstring word;
    readWord(in, word);
    EXPECT_EQ(word, "first");
    EXPECT_EQ(in.peek(), ' ');
    in >> word;
    EXPECT_EQ(word, "second");
    in >> word;
    EXPECT_EQ(word, "third");
    EXPECT_FALSE(in.fail()); // a word that ends the input is still read cleanly
    in >> word;
    // Reading at the end of input leaves the word empty.
    EXPECT_EQ(word.length(), 0);
}

TEST(Boundstring, ReadWordTakesAtMostTheLongestAndLeavesTheRest) {
    std::istringstream in(" abcdefg hi");
    boundstring word;
    readWord(in, word, 3);
    EXPECT_EQ(word, "abc");
    EXPECT_EQ(in.peek(), 'd');
    readWord(in, word, 4);
    EXPECT_EQ(word, "defg"); // exactly the longest: the blank stays
    EXPECT_EQ(in.peek(), ' ');
    // A longest of 0 reads nothing and skips no blanks.
    readWord(in, word, 0);
    EXPECT_EQ(word.length(), 0);
    EXPECT_EQ(in.peek(), ' ');
}

TEST(BoundstringDeathTest, IndexOutOfRangeEndsWithStatusOne) {
    const boundstring s("kiwi");
    EXPECT_EQ(s[3], 'i');
    // 4 is one past the last index of "kiwi"; an index below the range exits the same way.
    EXPECT_EXIT(s[4], testing::ExitedWithCode(1), "index out of range: 4 string: kiwi");
    EXPECT_EXIT(s[-1], testing::ExitedWithCode(1), "index out of range: -1 string: kiwi");
}
