/*
 * Tests for the Nim board helpers and the scripted game. filledBoard builds a kNimRows by
 * kNimPiles board of zeros and fills it, and boardText captures what showNimBoard prints through a
 * Scripted run with no input. In the game tests, Scripted supplies each input line and records the
 * output, so a test can count prompts and board footers, compare exact text, and read the clears
 * and pauses logged on run.console.
 */
#include "story/nim.h"

#include "tests/support/scripted.h"

#include <gtest/gtest.h>

namespace {

const std::string kPilePrompt = "Which pile would you like to remove stones from? ";
const std::string kCountPrompt = "And how many stones would you like to remove? ";
// The footer closes every printed board, so counting it counts how many times the board was shown.
const std::string kFooter = "\n 0  1  2 \n\n";

// Rows print from top to bottom, a stone as " O " and a gap as three spaces, so piles 0, 1 and 2
// fill the top 3, 5 and 8 rows.
const std::string kInitialBoard = " O  O  O \n"
                                  " O  O  O \n"
                                  " O  O  O \n"
                                  "    O  O \n"
                                  "    O  O \n"
                                  "       O \n"
                                  "       O \n"
                                  "       O \n" +
                                  kFooter;

NimBoard filledBoard() {
    NimBoard board(kNimRows, kNimPiles, 0);
    fillNimBoard(board);
    return board;
}

std::string boardText(const NimBoard& board) {
    Scripted run("");
    showNimBoard(board);
    return run.output();
}

} // namespace

TEST(Nim, TheBoardStartsWithThreeFiveAndEightStonesHangingFromTheTop) {
    const NimBoard board = filledBoard();
    EXPECT_EQ(stonesInPile(board, 0), 3);
    EXPECT_EQ(stonesInPile(board, 1), 5);
    EXPECT_EQ(stonesInPile(board, 2), 8);
    EXPECT_FALSE(nimBoardEmpty(board));
    EXPECT_EQ(boardText(board), kInitialBoard);
}

TEST(Nim, StonesLeaveAPileFromTheTop) {
    NimBoard board = filledBoard();
    removeStones(board, 2, 3);
    EXPECT_EQ(stonesInPile(board, 2), 5);
    EXPECT_EQ(boardText(board), " O  O    \n"
                                " O  O    \n"
                                " O  O    \n"
                                "    O  O \n"
                                "    O  O \n"
                                "       O \n"
                                "       O \n"
                                "       O \n" +
                                    kFooter);
    removeStones(board, 2, 2);
    // After 3 and then 2 stones are taken, pile 2 is empty down through row 4 and keeps its 3
    // stones in rows 5 to 7.
    EXPECT_EQ(board[4][2], 0);
    EXPECT_EQ(board[5][2], 1);
    removeStones(board, 0, 3);
    removeStones(board, 1, 5);
    removeStones(board, 2, 3);
    EXPECT_TRUE(nimBoardEmpty(board));
}

TEST(Nim, ThreeTurnsEmptyTheBoardAndTheEmptyBoardIsNeverShown) {
    // The first line answers the name prompt, and each later pair is a pile and a count that
    // empties that pile whole.
    Scripted run("Igor\n0\n3\n1\n5\n2\n8\n");
    playNim();
    const std::string out = run.output();
    // Three turns show the board three times, which means it is not shown again once empty.
    EXPECT_EQ(countOf(out, kFooter), 3);
    EXPECT_EQ(countOf(out, kPilePrompt), 3);
    EXPECT_EQ(countOf(out, kCountPrompt), 3);
    const std::string ending = kPilePrompt + kCountPrompt +
                               "Congratulations! You win! \n"
                               "Congrats, you survived. The T-shirts in the mail\n"
                               "I SURVIVED NIM!!\n";
    ASSERT_GE(out.size(), ending.size());
    EXPECT_EQ(out.substr(out.size() - ending.size()), ending);
    EXPECT_EQ(out.find("Bwa HA HA\nWhat is your name? Igor, Welcome to H-ll, ah. i mean NIM\n" +
                       kInitialBoard + kPilePrompt),
              0u);
    EXPECT_EQ(run.console.clears, 1);
    // One clear and two pauses, 3000 and then 6000, in that order.
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{3000, 6000}));
}

TEST(Nim, RefusedPilesAndCountsAskAgainWithoutAWord) {
    // Pile 3, -1 and a word are refused; then pile 0, where 0, -2, 4 and a word are refused
    // and only the count is asked again; 3 is taken.
    Scripted run("3\n-1\nsome\n0\n0\n-2\n4\nfew\n3\n1\n5\n2\n9\n8\n");
    NimBoard board = filledBoard();
    runNimTurns(board);
    const std::string out = run.output();
    const std::string firstTurn = kInitialBoard + kPilePrompt + kPilePrompt + kPilePrompt +
                                  kPilePrompt + kCountPrompt + kCountPrompt + kCountPrompt +
                                  kCountPrompt + kCountPrompt;
    EXPECT_EQ(out.substr(0, firstTurn.size()), firstTurn);
    EXPECT_EQ(countOf(out, kPilePrompt), 6);
    // The first turn asks for the count five times, the second once, and the third twice; pile
    // prompts add up to 4 + 1 + 1 = 6.
    EXPECT_EQ(countOf(out, kCountPrompt), 8); // 9 from pile 2 refused, 8 taken
    EXPECT_EQ(countOf(out, "Congratulations! You win! \n"), 1);
    EXPECT_EQ(stonesInPile(board, 2), 8); // the turns played on their own copy
}

TEST(Nim, AnEmptyPileGoesBackToThePilePrompt) {
    Scripted run("0\n3\n0\n1\n5\n0\n2\n8\n");
    // The board is passed as a temporary, and the turns run until it is empty.
    runNimTurns(filledBoard());
    const std::string out = run.output();
    // Third turn: pile 0 is empty, so the pile is asked again before any count.
    const std::string thirdTurn = "       O \n" + kFooter + kPilePrompt + kPilePrompt +
                                  kCountPrompt + "Congratulations! You win! \n";
    ASSERT_GE(out.size(), thirdTurn.size());
    EXPECT_EQ(out.substr(out.size() - thirdTurn.size()), thirdTurn);
}
