#include "game/services.h"

void hireBodyguards(GameState&) {}

void visitLoanShark(GameState&) {}
