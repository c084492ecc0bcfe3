/*
 * Runs two of the game's dialogues, both reading answers with readAnswerWord and changing the
 * player's cash. Hiring bodyguards asks twice and charges bodyguardCost. Zibbo takes the fixed
 * debt and sets debtPaid.
 */
#include "game/services.h"

#include "console/console.h"
#include "console/input.h"
#include "console/numbers.h"
#include "game/incident.h"

#include <cstdint>
#include <iostream>

namespace {
// What Zibbo lent at 2000 %: fixed by the story, not a setting.
constexpr int32_t kDebt = 200000;

// Only the exact word "1" counts as yes; "0", "yes" or an empty word all count as no.
bool answeredYes() {
    boundstring answer;
    readAnswerWord(answer);
    return answer == "1";
}
} // namespace

void hireBodyguards(GameState& state) {
    std::cout << "Would you like to hire an elite squad of body gaurds?" << std::endl;
    std::cout << "  <1> Yes      <0>  No " << std::endl;
    if (!answeredYes()) {
        return;
    }
    std::cout << "They charge $" << state.bodyguardCost
              << " for their services, but it well worth it!" << std::endl;
    std::cout << "You have: $ " << state.cash << std::endl;
    std::cout << "Press <1> to confirm services" << std::endl;
    if (!answeredYes()) {
        return;
    }
    // The squad wants more than its price: exactly the price is not enough.
    if (state.cash <= state.bodyguardCost) {
        std::cout << "You don't have enough money. For wasing their time, They ate your fruit for "
                     "lunch!"
                  << std::endl;
        clearInventory(state);
        return;
    }
    state.hasBodyguards = true;
    state.cash = saturatingSubtract(state.cash, state.bodyguardCost);
    std::cout << "Now you will be protected from any one dumb enought to mess with you!"
              << std::endl;
    messagePause(state);
}

void visitLoanShark(GameState& state) {
    clearScreen();
    std::cout << "Zibbo: You'd better have the Cash!!" << std::endl;
    std::cout << "\t lets see, 10000 at 2000%, thats 200000!" << std::endl;
    messagePause(state);
    std::cout << state.playerName << ": I have $" << state.cash << std::endl;
    // Unlike the bodyguards, exactly the debt is enough here: with cash 200000 the loan is paid,
    // leaving 0.
    if (state.cash < kDebt) {
        std::cout << "Zibbo: Fool, get lost!!" << std::endl;
        messagePause(state);
        return;
    }
    std::cout << "Zibbo: Good, thank you and have a nice life!" << std::endl;
    messagePause(state);
    // The cash is taken after the pause, and debtPaid is set only on this path.
    state.cash = saturatingSubtract(state.cash, kDebt);
    state.debtPaid = true;
}
