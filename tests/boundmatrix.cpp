/*
 * Tests the bounds-checked matrix and vector: the fill value, deep copies, resize, assignment, and
 * the message and exit status 1 on a bad index.
 */
#include "headers/boundmatrix.h"

#include "tests/support/scripted.h"

#include <gtest/gtest.h>

TEST(Boundmatrix, FillsEveryCellAndCopiesDeeply) {
    boundmatrix<int32_t> m(10, 10, -1);
    for (int32_t r = 0; r < 10; ++r) {
        for (int32_t c = 0; c < 10; ++c) {
            ASSERT_EQ(m[r][c], -1);
        }
    }
    boundmatrix<int32_t> copy(m);
    copy[2][3] = 7;
    EXPECT_EQ(m[2][3], -1);
    EXPECT_EQ(copy.numrows(), 10);
    EXPECT_EQ(copy.numcols(), 10);
}

TEST(Boundvector, ResizeKeepsThePrefixAndAssignmentCopies) {
    boundvector<int32_t> v(3, 4);
    v.resize(5);
    EXPECT_EQ(v.length(), 5);
    EXPECT_EQ(v[2], 4);
    EXPECT_EQ(v[4], 0);
    boundvector<int32_t> w;
    w = v;
    w[0] = 9;
    EXPECT_EQ(v[0], 4);
    const boundvector<int32_t>& same = w; // self-assignment as real code meets it: by alias
    w = same;
    EXPECT_EQ(w[0], 9);
}

TEST(BoundmatrixDeathTest, IllegalIndexesAreReportedAndEndTheProgram) {
    // The key wait of the row check must not block: the recording console answers at once.
    RecordingConsole console;
    ScopedConsole scope(console);
    boundmatrix<int32_t> fares(10, 10, -1);
    // A column past the end fails in the row's vector check and a row past the end in the matrix
    // check. The anchored regexes require the whole message and nothing more.
    EXPECT_EXIT(fares[3][10], testing::ExitedWithCode(1),
                "^Illegal vector index: 10 max index = 9\n$");
    EXPECT_EXIT(fares[10][0], testing::ExitedWithCode(1),
                "^Illegal matrix index: 10 max index = 9\n$");
    // A negative row is reported with its own value, matched here without anchors.
    EXPECT_EXIT(fares[-1][0], testing::ExitedWithCode(1), "Illegal matrix index: -1 max index = 9");
}
