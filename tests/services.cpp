/*
 * Tests the city services: hireBodyguards makes an offer, asks for confirmation and charges
 * state.bodyguardCost only when cash is above it, while visitLoanShark settles the whole debt at
 * once when cash covers it. Each test starts a game, scripts the console's input, and checks the
 * printed text, the state afterwards and the pauses and clears the console recorded.
 */
#include "game/services.h"

#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

namespace {

const std::string kOffer = "Would you like to hire an elite squad of body gaurds?\n"
                           "  <1> Yes      <0>  No \n";

// Fills the first and tenth inventory slots so that a refusal emptying them is visible.
void carrySomeFruit(GameState& state) {
    state.inventory[0] = 7;
    state.inventory[9] = 3;
}

} // namespace

TEST(Bodyguards, HiredForMoreThanThePriceLeavingTheRest) {
    StartedGame w;
    w.state.cash = 100001;
    carrySomeFruit(w.state);
    Scripted run("1\n1\n");
    hireBodyguards(w.state);
    EXPECT_EQ(run.output(), kOffer +
                                "They charge $100000 for their services, but it well worth it!\n"
                                "You have: $ 100001\n"
                                "Press <1> to confirm services\n"
                                "Now you will be protected from any one dumb enought to mess with "
                                "you!\n");
    EXPECT_TRUE(w.state.hasBodyguards);
    EXPECT_EQ(w.state.cash, 1);
    EXPECT_EQ(w.state.inventory[0], 7);
    // A hire prints its confirmation and then pauses once for 5000 ms.
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000}));
    EXPECT_EQ(run.console.clears, 0); // written below the city menu
}

TEST(Bodyguards, CashEqualToThePriceIsRefusedAndTheFruitIsEaten) {
    StartedGame w;
    // Cash equal to the price fails the strict comparison: nothing is charged, both carried slots
    // are emptied, and there is no pause.
    w.state.cash = 100000;
    carrySomeFruit(w.state);
    Scripted run("1\n1\n");
    hireBodyguards(w.state);
    EXPECT_NE(run.output().find("Press <1> to confirm services\n"
                                "You don't have enough money. For wasing their time, They ate "
                                "your fruit for lunch!\n"),
              std::string::npos);
    EXPECT_FALSE(w.state.hasBodyguards);
    EXPECT_EQ(w.state.cash, 100000);
    EXPECT_EQ(w.state.inventory[0], 0);
    EXPECT_EQ(w.state.inventory[9], 0);
    EXPECT_TRUE(run.console.pauses.empty());
}

TEST(Bodyguards, OnlyTheExactWordOneGoesOnAtEitherPrompt) {
    const struct {
        const char* script;
        bool hired;
    } cases[] = {
        {"yes\n1\n", false}, {"01\n1\n", false}, {"1\n01\n", false},
        {"1\nyes\n", false}, {"0\n", false},     {"   1\n \t 1\n", true},
    };
    // Each answer must be exactly 1 once leading blanks and tabs are skipped; "01" or "yes" at
    // either prompt refuses, and a refusal charges nothing, pauses nothing and leaves the fruit.
    for (const auto& c : cases) {
        StartedGame w;
        w.state.cash = 500000;
        carrySomeFruit(w.state);
        Scripted run(c.script);
        hireBodyguards(w.state);
        EXPECT_EQ(w.state.hasBodyguards, c.hired) << c.script;
        EXPECT_EQ(w.state.cash, c.hired ? 400000 : 500000) << c.script;
        EXPECT_EQ(w.state.inventory[0], 7) << c.script;
        if (!c.hired) {
            EXPECT_TRUE(run.console.pauses.empty()) << c.script;
            EXPECT_EQ(run.output().find("Now you will"), std::string::npos) << c.script;
        }
    }
}

TEST(Bodyguards, ThePriceIsReadWhenTheOfficeOpens) {
    StartedGame w;
    // The price is taken from the state each time the function runs: at 250 with 251 in cash, one
    // dollar is left.
    w.state.bodyguardCost = 250;
    w.state.cash = 251;
    Scripted run("1\n1\n");
    hireBodyguards(w.state);
    EXPECT_NE(run.output().find("They charge $250 for"), std::string::npos);
    EXPECT_TRUE(w.state.hasBodyguards);
    EXPECT_EQ(w.state.cash, 1);
}

TEST(LoanShark, PaidWithExactlyTheDebtRefusedOneDollarShort) {
    const std::string greeting = "Zibbo: You'd better have the Cash!!\n"
                                 "\t lets see, 10000 at 2000%, thats 200000!\n";
    const struct {
        int32_t cash;
        bool paid;
        int32_t cashAfter;
        std::string reply;
    } cases[] = {
        {200000, true, 0, "Tester: I have $200000\nZibbo: Good, thank you and have a nice life!\n"},
        {199999, false, 199999, "Tester: I have $199999\nZibbo: Fool, get lost!!\n"},
        {-5, false, -5, "Tester: I have $-5\nZibbo: Fool, get lost!!\n"},
        {2147483647, true, 2147283647,
         "Tester: I have $2147483647\nZibbo: Good, thank you and have a nice life!\n"},
    };
    // The debt is 200000: exactly that much pays it, one dollar less or a negative balance is
    // refused and left alone, and the largest int32_t cash pays without overflow, leaving
    // 2147283647.
    for (const auto& c : cases) {
        StartedGame w;
        w.state.cash = c.cash;
        w.state.messageDelaySeconds = 2.5;
        Scripted run("");
        visitLoanShark(w.state);
        EXPECT_EQ(run.output(), greeting + c.reply) << c.cash;
        EXPECT_EQ(w.state.debtPaid, c.paid) << c.cash;
        EXPECT_EQ(w.state.cash, c.cashAfter) << c.cash;
        EXPECT_EQ(run.console.clears, 1);
        // Every visit clears once and pauses twice for 2000 ms, whatever the outcome.
        EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{2000, 2000}));
    }
}
