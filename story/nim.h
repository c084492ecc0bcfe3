// The one-sided Nim game a losing player is made to play.
#pragma once

#include "headers/apstring.h"
#include "headers/boundmatrix.h"

#include <cstdint>

using NimBoard = boundmatrix<char>; // 8 rows, 3 piles; 1 is a stone

void playNim();
