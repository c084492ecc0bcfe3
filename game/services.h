// The bodyguard office in Kabul and Zibbo the loan shark.
#pragma once

#include "state/game_state.h"

void hireBodyguards(GameState& state);
void visitLoanShark(GameState& state);
