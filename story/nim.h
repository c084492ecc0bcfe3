// The one-sided Nim game a losing player is made to play.
#pragma once

#include "headers/boundmatrix.h"
#include "headers/boundstring.h"

#include <cstdint>

using NimBoard = boundmatrix<char>; // 8 rows, 3 piles; 1 is a stone

constexpr int32_t kNimRows = 8;
constexpr int32_t kNimPiles = 3;

// The whole mini-game: name, board, turns until the board is empty, closing lines.
void playNim();

void askNimName(boundstring& name);
// Piles of 3, 5 and 8 stones, hanging from the top row.
void fillNimBoard(NimBoard& board);
// Plays every turn on its own copy of the board, until the last stone is gone.
void runNimTurns(NimBoard board);
void showNimBoard(NimBoard board);
int32_t stonesInPile(NimBoard board, int32_t pile);
// Takes count stones from the top of the pile.
void removeStones(NimBoard& board, int32_t pile, int32_t count);
bool nimBoardEmpty(NimBoard board);
void announceNimWin();
