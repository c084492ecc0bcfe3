/*
 * Runs a one-player Nim game at the end of the losing finale. playNim builds a board of kNimRows
 * rows by kNimPiles piles, asks for a name, fills three piles, and hands the board to runNimTurns.
 * Each turn shows the board, asks for a pile that still has stones, then asks for a count between
 * 1 and what that pile holds. The game ends when every stone is gone.
 */
#include "story/nim.h"

#include "console/console.h"
#include "console/input.h"

#include <iostream>

namespace {

constexpr char kStone = 1;

int32_t askPile() {
    int32_t pile = -1;
    do {
        std::cout << "Which pile would you like to remove stones from? ";
        // Any answer outside 0..kNimPiles-1, including -1, fails the test and asks again.
        pile = readInt(-1);
    } while (pile < 0 || pile >= kNimPiles);
    return pile;
}

int32_t askCount(int32_t stonesLeft) {
    int32_t count = -1;
    do {
        std::cout << "And how many stones would you like to remove? ";
        count = readInt(-1);
    } while (count < 1 || count > stonesLeft);
    return count;
}

} // namespace

void playNim() {
    clearScreen();
    std::cout << "Bwa HA HA" << std::endl;
    NimBoard board(kNimRows, kNimPiles, 0);
    boundstring name;
    // The name is only used in the greeting.
    askNimName(name);
    fillNimBoard(board);
    runNimTurns(board);
    std::cout << "Congrats, you survived. The T-shirts in the mail" << std::endl;
    std::cout << "I SURVIVED NIM!!" << std::endl;
    pauseMillis(6000);
}

void askNimName(boundstring& name) {
    std::cout << "What is your name? ";
    readAnswerWord(name);
    std::cout << name << ", Welcome to H-ll, ah. i mean NIM" << std::endl;
    pauseMillis(3000);
}

void fillNimBoard(NimBoard& board) {
    // Pile p gets stones in rows 0 through heights[p]-1, so pile 2 fills rows 0 to 7.
    const int32_t heights[kNimPiles] = {3, 5, 8};
    for (int32_t pile = 0; pile < kNimPiles; ++pile) {
        for (int32_t row = 0; row < heights[pile]; ++row) {
            board[row][pile] = kStone;
        }
    }
}

// The board arrives by value, so the game changes a copy. removeStones takes that copy by
// reference; the display and counting helpers take their own copies.
void runNimTurns(NimBoard board) {
    for (;;) {
        showNimBoard(board);
        // No count could ever pass for an empty pile: ask for another pile instead.
        int32_t pile = 0;
        int32_t stonesLeft = 0;
        // An empty pile gives stonesLeft 0 and repeats the pile question, so askCount never gets a
        // range with no valid count.
        while (stonesLeft == 0) {
            pile = askPile();
            stonesLeft = stonesInPile(board, pile);
        }
        removeStones(board, pile, askCount(stonesLeft));
        // There is no opponent, so the win comes as soon as any move leaves the board empty.
        if (nimBoardEmpty(board)) {
            announceNimWin();
            return;
        }
    }
}

void showNimBoard(NimBoard board) {
    for (int32_t row = 0; row < kNimRows; ++row) {
        for (int32_t pile = 0; pile < kNimPiles; ++pile) {
            // Row 0 prints first, so the stones appear at the top of each column.
            std::cout << (board[row][pile] == kStone ? " O " : "   ");
        }
        std::cout << std::endl;
    }
    // The labels are written out for exactly three piles.
    std::cout << "\n 0 "
              << " 1 "
              << " 2 " << std::endl
              << std::endl;
}

int32_t stonesInPile(NimBoard board, int32_t pile) {
    int32_t stones = 0;
    for (int32_t row = 0; row < kNimRows; ++row) {
        if (board[row][pile] == kStone) {
            ++stones;
        }
    }
    return stones;
}

void removeStones(NimBoard& board, int32_t pile, int32_t count) {
    // Stones are taken from the lowest rows first: pile 1 with 5 stones and a count of 2 loses
    // rows 0 and 1.
    for (int32_t row = 0; row < kNimRows && count > 0; ++row) {
        if (board[row][pile] == kStone) {
            board[row][pile] = 0;
            --count;
        }
    }
}

bool nimBoardEmpty(NimBoard board) {
    // The board is empty only when the stone counts of all piles add up to 0.
    int32_t stones = 0;
    for (int32_t pile = 0; pile < kNimPiles; ++pile) {
        stones += stonesInPile(board, pile);
    }
    return stones == 0;
}

void announceNimWin() {
    std::cout << "Congratulations! You win! " << std::endl;
}
