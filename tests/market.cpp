/*
 * Drives runMarket, the market visit in a city, with scripted standard input, and checks its
 * screens, prompts, cash, inventory and stock after each kind of answer. Most tests pin the player
 * in Paris with fixParis so that the listing holds only the given cells, and end their script with
 * -1 to leave. Scripted captures the output and the console's clears and pauses, and its optional
 * seed fixes the random draws behind the fees and the incident. The screen builder, buyOutMarket
 * and the cheat passwords typed at fruit 12 are checked directly as well.
 */
#include "game/market.h"

#include "console/exit.h"
#include "game/incident.h"
#include "story/finale.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// The city index fixParis puts the player in.
constexpr int32_t kParis = 2;
// The bounds that saturating trades and cheat amounts are expected to clamp to.
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

// One listing entry: the fruit's index, and the stock and price written into Paris for it.
struct Cell {
    size_t fruit;
    int32_t stock, price;
};

// The player in Paris, where every restock roll fails: the market holds exactly these
// cells (and its value is their sum) however the generator falls.
void fixParis(StartedGame& w, std::initializer_list<Cell> cells) {
    w.state.currentCity = kParis;
    CityMarket& paris = w.world.cities[kParis];
    // Availability -1 on every slot is what makes the restock rolls fail; stock and price start at
    // zero, so fruits not given in cells are absent from the listing.
    paris.availability.fill(-1);
    paris.stock.fill(0);
    paris.price.fill(0);
    for (const Cell& c : cells) {
        paris.stock[c.fruit] = c.stock;
        paris.price[c.fruit] = c.price;
    }
}

// day is passed by reference so that tests can see a day lost to a penalty.
void visit(StartedGame& w, int32_t& day) {
    runMarket(w.state, w.world.fruits, w.world.cities, w.world.headlines, day);
}

// For tests that do not check the day; the visit starts at day 0, shown as 30 days left.
void visit(StartedGame& w) {
    int32_t day = 0;
    visit(w, day);
}

// The fixed market draws 30 numbers on entry (Baghdad's 20, Paris's 10 rolls); these seeds
// make the 31st draw give a fee or none. Worked out by hand from the generator's formula.
constexpr uint32_t kBuyFeeSeed = 2;  // randomInt(1, 4) == 2
constexpr uint32_t kSellFeeSeed = 3; // randomInt(1, 3) == 2
constexpr uint32_t kNoFeeSeed = 1;   // neither

} // namespace

TEST(Market, AWholeVisitFromTheIncidentToTheExit) {
    // Seed 2024, drawn by hand: the incident rolls 2 (a lucky escape) and finds 693; Baghdad
    // takes 20 draws; Chiquita HQ restocks tomatoes, bananas, apples, oranges, radishes and
    // figs and misses the rest. The declined figs draw a 4 (no fee), the declined tomatoes
    // a 2: a fee of 54.5 on 1090, 9808 - 54.5 = 9753.5 kept as 9753.
    StartedGame w;
    // These two fields, together with the seed, fix which incident branch runs before the market.
    w.state.incidentPlace = 2;
    w.state.safePassage = false;
    // Each trade is a menu choice, a fruit index, an amount and a confirmation, where 1 confirms
    // and 0 declines.
    Scripted run("1\n7\n10\n1\n"     // buy 10 radishes
                 "2\n7\n4\n1\n"      // sell 4 of them
                 "1\n9\n3\n0\n"      // offer for 3 figs, declined
                 "1\n0\n5\n0\n-1\n", // offer for 5 tomatoes, declined; leave
                 2024);
    runIncident(w.state, w.world.cities);
    visit(w);

    // Only the cash and the radish stock change between redraws; the header stays at 30 days left
    // because no day is lost.
    auto screen = [](const std::string& cash, const std::string& radishes) {
        return "\t\t***--- Chiquita HQ fruit market ---***\t\t30 days left\n"
               "\tHere's where you can buy and sell the finast fruits\n"
               "Baghdad is worth: 2250000\t\t\tYou have: $" +
               cash +
               "\n\n"
               "Press <-1> to exit to the city, <-2> to re-cycle at any time\n"
               "\n"
               "Fruit\t\t\t \tValue \t\t    Amount\n"
               " 0.) Tomato\t\t\t$218\t\t\t28\n"
               " 1.) Banana\t\t\t$274\t\t\t27\n"
               " 2.) Apple\t\t\t$310\t\t\t39\n"
               " 3.) Orange\t\t\t$562\t\t\t117\n"
               " 7.) Radish\t\t\t$32\t\t\t" +
               radishes +
               "\n"
               " 9.) Fig\t\t\t$804\t\t\t78\n"
               "Do you wish to <1> buy or <2> sell fruit?\n";
    };
    // Radish stock goes from 57 to 47 after buying 10 and to 51 after selling 4 back; cash goes
    // from 10000 to 9680 (10 × $32) and then to 9808 (plus 4 × $32 = 128).
    const std::string expected =
        "\n\nYou're lucky.. the bad guys got CAUGHT up and didn't get to get you\n" +
        screen("10000", "57") +
        "Which fruit? \n"
        "How many?"
        "You just offered: $320 for: 10 Radishs\n"
        "You have: $10000\n"
        "Press <1> to confirm: \n"
        "You just bought 10 Radishs for: $320\n"
        "You have: $9680\n" +
        screen("9680", "47") +
        "\t\t Your Inventory\n"
        "7.) Radish 10\n"
        "Which fruit? \n"
        "How many?"
        "You were just offered: $128 for: 4 Radishs\n"
        "Press <1> to confirm: \n" +
        screen("9808", "51") +
        "Which fruit? \n"
        "How many?"
        "You just offered: $2412 for: 3 Figs\n"
        "You have: $9808\n"
        "Press <1> to confirm: \n"
        "You chose not to buy\n" +
        screen("9808", "51") +
        "Which fruit? \n"
        "How many?"
        "You just offered: $1090 for: 5 Tomatos\n"
        "You have: $9808\n"
        "Press <1> to confirm: \n"
        "You chose not to buy\n"
        "But you were charged a $54.5 in transaction fee\n" +
        screen("9753", "51");
    EXPECT_EQ(run.output(), expected);
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000, 5000, 5000}));
    EXPECT_EQ(run.console.clears, 9); // five screens, four trades
    EXPECT_EQ(w.state.cash, 9753);
    EXPECT_EQ(w.state.inventory[7], 6);
    // The visit leaves Baghdad's worth at its starting 2250000.
    EXPECT_EQ(w.world.cities[kBaghdad].worth, 2250000);
}

TEST(Market, EnteringBaghdadShowsTheScreenAndEndsTheGameWithoutAsking) {
    StartedGame w;
    w.state.currentCity = kBaghdad;
    w.state.cash = 3000000; // a winner: the finale has nothing to ask either
    Scripted run("-1\n");
    int32_t day = 0;
    // The visit throws GameOver after drawing Baghdad's screen once and before any question.
    EXPECT_THROW(visit(w, day), GameOver);
    const std::string out = run.output();
    EXPECT_EQ(out.rfind("\t\t***--- Baghdad fruit market ---***\t\t30 days left\n"
                        "\tHere's where you can buy and sell the finast fruits\n"
                        "Baghdad is worth: 2250000\t\t\tYou have: $3000000\n\n",
                        0),
              0u);
    EXPECT_EQ(countOf(out, "Baghdad fruit market"), 1);
    EXPECT_EQ(out.find("Do you wish"), std::string::npos);
    EXPECT_EQ(w.world.cities[kBaghdad].worth, 2250000);
    // The script's -1 is still waiting in std::cin, which shows the market read no answer.
    int32_t unread = 0;
    std::cin >> unread;
    EXPECT_EQ(unread, -1);
}

// From 10001 cash, a menu answer other than 1 or 2 leaves 7500 and a bad amount leaves 5000; a bad
// fruit index costs no cash but a day.
TEST(Market, WrongAnswersCostTheirPenalties) {
    const std::string mugged =
        "You were mugged cause you looked dumb enough to not enter 1, or 2\n";
    const std::string beaten = "For trying to rip off the dealer, he beat you senseless, and took "
                               "a lot of your money\nMaybe someday you'll learn to type!\n";
    const std::string fool = "fool. you're losing a day cause you can't count!!\n";
    const struct {
        std::string script;
        int32_t cash, day;
        std::string message;
    } cases[] = {
        {"3\n-1\n", 7500, 0, mugged},        {"0\n-1\n", 7500, 0, mugged},
        {"buy\n-1\n", 7500, 0, mugged},      {"1\n0\n-3\n-1\n", 5000, 0, beaten},
        {"2\n0\n-3\n-1\n", 5000, 0, beaten}, {"1\n0\nsome\n-1\n", 5000, 0, beaten},
        {"1\n0\n6\n-1\n", 5000, 0, beaten}, // one more than the stock
        {"1\n10\n-1\n", 10001, 1, fool},     {"2\n13\n-1\n", 10001, 1, fool},
        {"1\n-3\n-1\n", 10001, 1, fool},     {"1\nfig\n-1\n", 10001, 1, fool},
    };
    // Each penalty brings one 5000 pause and one redraw, so there are two screens, and the tomato
    // stock is never touched.
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 5, 100}});
        w.state.cash = 10001;
        int32_t day = 0;
        Scripted run(c.script);
        visit(w, day);
        const std::string out = run.output();
        EXPECT_EQ(w.state.cash, c.cash) << c.script;
        EXPECT_EQ(day, c.day) << c.script;
        EXPECT_EQ(countOf(out, c.message), 1) << c.script;
        EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000}) << c.script;
        EXPECT_EQ(countOf(out, "Do you wish"), 2) << c.script;
        // The second screen counts the lost day.
        EXPECT_EQ(countOf(out, "\t\t29 days left\n"), c.day) << c.script;
        EXPECT_EQ(w.world.cities[kParis].stock[0], 5) << c.script;
    }
}

// -1 leaves and -2 redraws, whether typed at the menu, the fruit prompt or the amount prompt.
TEST(Market, LeavingAndRedrawingCostNothing) {
    const struct {
        std::string script;
        int screens;
    } cases[] = {
        {"-1\n", 1},       {"-2\n-1\n", 2},       {"1\n-1\n", 1},    {"2\n-2\n-1\n", 2},
        {"1\n0\n-1\n", 1}, {"1\n0\n-2\n-1\n", 2}, {"2\n0\n-1\n", 1},
    };
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 5, 100}});
        // The extra line must remain unread, so -1 ends the visit at once wherever it is typed.
        Scripted run(c.script + "this is never read\n");
        visit(w);
        EXPECT_EQ(countOf(run.output(), "Do you wish"), c.screens) << c.script;
        EXPECT_EQ(w.state.cash, 10000) << c.script;
        EXPECT_TRUE(run.console.pauses.empty()) << c.script;
        std::string rest;
        // std::ws skips the newline left after the -1 before the rest of the line is read.
        std::getline(std::cin >> std::ws, rest);
        EXPECT_EQ(rest, "this is never read") << c.script;
    }
}

// A confirmation of 5 is taken like 1: all 5 tomatoes are bought at $100 each.
TEST(Market, BuyingTheWholeStockWithAnyNonzeroConfirmation) {
    StartedGame w;
    fixParis(w, {{0, 5, 100}});
    Scripted run("1\n0\n5\n5\n-1\n");
    visit(w);
    const std::string out = run.output();
    EXPECT_NE(out.find("You just offered: $500 for: 5 Tomatos\n"
                       "You have: $10000\n"
                       "Press <1> to confirm: \n"
                       "You just bought 5 Tomatos for: $500\n"
                       "You have: $9500\n"),
              std::string::npos);
    EXPECT_EQ(w.state.cash, 9500);
    EXPECT_EQ(w.state.inventory[0], 5);
    EXPECT_EQ(w.world.cities[kParis].stock[0], 0);
    EXPECT_EQ(countOf(out, "Tomato\t"), 1); // the sold-out cell leaves the list
}

// The fee is 5% of the declined offer: 2 × 125 = 250 gives 12.5, so 100 cash becomes 87 with the
// fraction dropped, and 10 cash stops at 0. The price 1234567 gives 61728.35, which the stream's
// default six significant digits show as 61728.4. The hint and the fee each bring one pause.
TEST(Market, DeclinedTradesMayCostAFee) {
    const std::string tooDear = "HINT: The dealers here don't like swindlers!";
    const struct {
        const char* what;
        uint32_t seed;
        std::string script;
        int32_t cash, carried, price;
        std::string lines;
        int32_t cashAfter;
        size_t pauses;
    } cases[] = {
        {"dear purchase, fee", kBuyFeeSeed, "1\n0\n2\n0\n", 100, 0, 125,
         tooDear + "You chose not to buy\ngood choice!\n"
                   "But you were charged a $12.5 in transaction fee\n",
         87, 2},
        {"dear purchase, no fee", kNoFeeSeed, "1\n0\n2\n0\n", 100, 0, 125,
         tooDear + "You chose not to buy\ngood choice!\n", 100, 1},
        {"fee above the cash", kBuyFeeSeed, "1\n0\n2\n0\n", 10, 0, 125,
         tooDear + "You chose not to buy\ngood choice!\n"
                   "But you were charged a $12.5 in transaction fee\n",
         0, 2},
        {"affordable purchase, fee", kBuyFeeSeed, "1\n0\n2\n0\n", 1000, 0, 125,
         "You chose not to buy\nBut you were charged a $12.5 in transaction fee\n", 987, 1},
        {"not a number declines", kBuyFeeSeed, "1\n0\n2\nyes\n", 1000, 0, 125,
         "You chose not to buy\nBut you were charged a $12.5 in transaction fee\n", 987, 1},
        {"fee written to six digits", kBuyFeeSeed, "1\n0\n1\n0\n", 10, 0, 1234567,
         tooDear + "You chose not to buy\ngood choice!\n"
                   "But you were charged a $61728.4 in transaction fee\n",
         0, 2},
        {"sale, fee", kSellFeeSeed, "2\n0\n2\n0\n", 100, 2, 125,
         "You chose not to sell\nBut you were charged a $12.5 transaction fee\n", 87, 1},
        {"sale, no fee", kNoFeeSeed, "2\n0\n2\n0\n", 100, 2, 125, "You chose not to sell\n", 100,
         0},
        {"sale of fruit not carried, fee", kSellFeeSeed, "2\n0\n2\n0\n", 10, 1, 125,
         tooDear + "You chose not to sell\ngood choice!\n"
                   "But you were charged a $12.5 transaction fee\n",
         0, 2},
    };
    // Every case leaves the stock and the carried amount unchanged, whether a fee is charged or
    // not.
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 5, c.price}});
        w.state.cash = c.cash;
        w.state.inventory[0] = c.carried;
        Scripted run(c.script + "-1\n", c.seed);
        visit(w);
        const std::string out = run.output();
        const std::string asked = "Press <1> to confirm: \n";
        const size_t confirm = out.find(asked);
        ASSERT_NE(confirm, std::string::npos) << c.what;
        const size_t from = confirm + asked.size();
        // Compares the whole text between the confirmation prompt and the next screen's header.
        EXPECT_EQ(out.substr(from, out.find("\t\t***---", from) - from), c.lines) << c.what;
        EXPECT_EQ(w.state.cash, c.cashAfter) << c.what;
        EXPECT_EQ(run.console.pauses.size(), c.pauses) << c.what;
        EXPECT_EQ(w.state.inventory[0], c.carried) << c.what;
        EXPECT_EQ(w.world.cities[kParis].stock[0], 5) << c.what;
    }
}

// Confirming a trade past the warning ends the visit with no redraw: a purchase takes all 100
// cash, and selling 3 tomatoes while carrying 1 leaves the inventory at -2 with the cash
// unchanged.
TEST(Market, ConfirmedSwindlesEndTheVisit) {
    const struct {
        const char* what;
        std::string script;
        std::string ending;
        int32_t cash, carried;
    } cases[] = {
        {"purchase", "1\n0\n2\n1\n",
         "HINT: The dealers here don't like swindlers!YOU WERE WARNED!\nThe dealer sold you no "
         "fruit, and took all you money as consulation for his time you wasted",
         0, 1},
        {"sale", "2\n0\n3\n1\n",
         "HINT: The dealers here don't like swindlers!YOU WERE WARNED!\nThe dealer took your "
         "fruit, and gave you no money as consulation for his time you wasted",
         100, -2},
    };
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 5, 125}});
        w.state.cash = 100;
        w.state.inventory[0] = 1;
        Scripted run(c.script + "-1\n");
        visit(w);
        const std::string out = run.output();
        // The swindle's message must be the last output and only one screen is drawn, so the -1 is
        // never needed.
        EXPECT_EQ(out.substr(out.size() - c.ending.size()), c.ending) << c.what;
        EXPECT_EQ(countOf(out, "Do you wish"), 1) << c.what;
        EXPECT_EQ(w.state.cash, c.cash) << c.what;
        EXPECT_EQ(w.state.inventory[0], c.carried) << c.what;
        EXPECT_EQ(w.world.cities[kParis].stock[0], 5) << c.what;
        EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000}) << c.what;
    }
}

// With fruitCount 4 only fruits 0 to 3 are in play; of these only positive amounts are listed, so
// the banana (3) and the orange (7) appear, while the apple at -2 and the 9 at index 4 do not.
TEST(Market, TheSaleListShowsOnlyFruitCarriedAndInPlay) {
    StartedGame w;
    fixParis(w, {{0, 5, 100}});
    w.state.fruitCount = 4;
    w.state.inventory = {0, 3, -2, 7, 9, 0, 0, 0, 0, 0};
    Scripted run("2\n-1\n");
    visit(w);
    EXPECT_NE(run.output().find("\t\t Your Inventory\n1.) Banana 3\n3.) Orange 7\nWhich fruit? \n"),
              std::string::npos);
}

// The market's value is 10 × $100 + 2 × $800 = 2600, and the buyout line appears only when the
// cash is at least that.
TEST(Market, TheBuyoutLineNeedsCashForTheWholeMarket) {
    const struct {
        int32_t cash;
        bool offered;
    } cases[] = {{2600, true}, {2599, false}, {1000000, true}};
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 10, 100}, {9, 2, 800}});
        w.state.cash = c.cash;
        Scripted run("");
        // The arguments 3, 1750000 and 2600 are the day, Baghdad's worth and the market's value:
        // day 3 shows as 27 days left.
        showMarketScreen(w.world.cities, w.world.fruits, w.state, 3, 1750000, 2600);
        const std::string table = "\t\t***--- Paris fruit market ---***\t\t27 days left\n"
                                  "\tHere's where you can buy and sell the finast fruits\n"
                                  "Baghdad is worth: 1750000\t\t\tYou have: $" +
                                  std::to_string(c.cash) +
                                  "\n\n"
                                  "Press <-1> to exit to the city, <-2> to re-cycle at any time\n"
                                  "\n"
                                  "Fruit\t\t\t \tValue \t\t    Amount\n"
                                  " 0.) Tomato\t\t\t$100\t\t\t10\n"
                                  " 9.) Fig\t\t\t$800\t\t\t2\n";
        const std::string line = " 11.) For $2600 you can buy out the market in this city\n";
        EXPECT_EQ(run.output(), table + (c.offered ? line : "")) << c.cash;
    }
}

// The offer tracks the stock at $100 a tomato: 10 in stock is worth 1000, buying 3 leaves 7 worth
// 700, and selling 5 back makes 12 worth 1200.
TEST(Market, TheBuyoutOfferFollowsPurchasesAndSales) {
    StartedGame w;
    fixParis(w, {{0, 10, 100}});
    w.state.inventory[0] = 5;
    Scripted run("1\n0\n3\n1\n"     // buy 3 for 300
                 "2\n0\n5\n1\n-2\n" // sell 5 for 500, redraw
                 "-1\n");
    visit(w);
    const std::string out = run.output();
    const size_t first = out.find(" 11.) For $1000 you");
    const size_t second = out.find(" 11.) For $700 you", first);
    const size_t third = out.find(" 11.) For $1200 you", second);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    ASSERT_NE(third, std::string::npos);
    EXPECT_EQ(countOf(out, " 11.) For $1200 you"), 2); // redrawing does not change it
}

// Choosing 11 from either the buy or the sell menu asks for the buyout; only an answer of 1 goes
// through with it.
TEST(Market, ABuyoutTakesTheWholeMarketAndPaysABonus) {
    const struct {
        std::string script;
        bool bought;
    } cases[] = {
        {"1\n11\n1\n", true},  {"2\n11\n1\n", true},    {"1\n11\n0\n", false},
        {"1\n11\n5\n", false}, {"1\n11\nyes\n", false},
    };
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 10, 100}, {9, 2, 800}});
        w.state.inventory[0] = 1;
        Scripted run(c.script + "-1\n");
        visit(w);
        const std::string out = run.output();
        EXPECT_NE(out.find("\tAre you sure that you want to buy out this market (<1> yes?\n"),
                  std::string::npos);
        if (!c.bought) {
            EXPECT_EQ(w.state.cash, 10000) << c.script;
            EXPECT_EQ(w.state.inventory[0], 1) << c.script;
            EXPECT_EQ(w.world.cities[kParis].stock[0], 10) << c.script;
            continue;
        }
        // The buyout costs 2600 from 10000, so whatever lies above 7400 is the bonus.
        const int32_t bonus = w.state.cash - (10000 - 2600);
        EXPECT_GE(bonus, 10000);
        EXPECT_LE(bonus, 100000);
        EXPECT_NE(out.find("You've Just bought the Paris fruit Market\nAs an investors bonus, "
                           "you just received: $ " +
                           std::to_string(bonus) + " in bonuses\n"),
                  std::string::npos)
            << c.script;
        // The market's 10 tomatoes are added to the 1 already carried.
        EXPECT_EQ(w.state.inventory[0], 11);
        EXPECT_EQ(w.state.inventory[9], 2);
        EXPECT_EQ(w.world.cities[kParis].stock[0], 0);
        EXPECT_EQ(w.world.cities[kParis].stock[9], 0);
        // The next screen lists nothing and offers the empty market for nothing.
        const std::string after = out.substr(out.rfind("Fruit\t\t\t \tValue"));
        EXPECT_EQ(after, "Fruit\t\t\t \tValue \t\t    Amount\n"
                         " 11.) For $0 you can buy out the market in this city\n"
                         "Do you wish to <1> buy or <2> sell fruit?\n");
        EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000});
    }
}

// value is set to 0 by reference; each charged case takes the full 2600 passed in (10000 becomes
// 7400, and 100 becomes -2500). With fruitCount 3 the figs at index 9 stay in the market.
TEST(Market, ABuyoutChargesOnlyWhenAskedAndOnlyTheFruitsInPlay) {
    const struct {
        bool charge;
        int32_t cash, fruitCount;
        int32_t cashBeforeBonus;
        int32_t figsTaken;
    } cases[] = {
        {true, 10000, 10, 7400, 2},
        {false, 10000, 10, 10000, 2},
        {true, 100, 10, -2500, 2}, // the player may go into debt for a market
        {true, 10000, 3, 7400, 0},
    };
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 10, 100}, {9, 2, 800}});
        w.state.chargeForBuyout = c.charge;
        w.state.cash = c.cash;
        w.state.fruitCount = c.fruitCount;
        int32_t value = 2600;
        Scripted run("");
        buyOutMarket(w.state, w.world.cities, value);
        EXPECT_EQ(value, 0);
        EXPECT_GE(w.state.cash - c.cashBeforeBonus, 10000);
        EXPECT_LE(w.state.cash - c.cashBeforeBonus, 100000);
        EXPECT_EQ(w.state.inventory[0], 10);
        EXPECT_EQ(w.state.inventory[9], c.figsTaken);
        EXPECT_EQ(w.world.cities[kParis].stock[9], 2 - c.figsTaken);
    }
}

// Fruit 12 asks for a password. With cheats off, or with a wrong or miscased password, all cash
// and the cheats are lost. tovelk adds the amount typed on the same line, which may be negative
// and saturates at kMaxInt, and adds 0 when the amount is not a number. bosco sets the two flags
// checked by c.wookie. mirth fails on a fruit index that is out of range or not a number.
TEST(Market, CheatPasswords) {
    const std::string failed = "cause you can't type, but you expect to cheat, you lose all your "
                               "money!!\nand the ability to cheat!!\n";
    const struct {
        bool enabled;
        std::string script;
        int32_t cash;
        bool cheatsAfter, wookie;
        std::string lines;
    } cases[] = {
        {false, "tovelk\n", 0, false, false, failed},
        {false, "bosco\n", 0, false, false, failed},
        {true, "Bosco\n", 0, false, false, failed},
        {true, "grumbelo\n", 0, false, false, failed},
        {true, "bosco\n", 10000, true, true,
         "You've just adopted a faithful wookie. He'll protect and serve you well\n"},
        {true, "tovelk 2500\n", 12500, true, false,
         "How much cash do you want to find?You just found $2500\n"},
        {true, "tovelk -20000\n", -10000, true, false,
         "How much cash do you want to find?You just found $-20000\n"},
        {true, "tovelk 99999999999\n", kMaxInt, true, false,
         "How much cash do you want to find?You just found $2147483647\n"},
        {true, "tovelk lots\n", 10000, true, false,
         "How much cash do you want to find?You just found $0\n"},
        {true, "mirth 10\n", 0, false, false, "Which fruit?" + failed},
        {true, "mirth -1\n", 0, false, false, "Which fruit?" + failed},
        {true, "mirth fig\n", 0, false, false, "Which fruit?" + failed},
    };
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, 5, 100}});
        w.state.cheatsEnabled = c.enabled;
        w.state.inventory[0] = 4;
        Scripted run("1\n12\n" + c.script + "-1\n");
        visit(w);
        const std::string out = run.output();
        const std::string asked = "Which fruit? \nPASSWORD:\n";
        const size_t from = out.find(asked) + asked.size();
        EXPECT_EQ(out.substr(from, out.find("\t\t***---", from) - from), c.lines) << c.script;
        EXPECT_EQ(w.state.cash, c.cash) << c.script;
        EXPECT_EQ(w.state.cheatsEnabled, c.cheatsAfter) << c.script;
        EXPECT_EQ(w.state.hasWookie, c.wookie) << c.script;
        EXPECT_EQ(w.state.hasBodyguards, c.wookie) << c.script;
        EXPECT_EQ(w.state.inventory[0], 4) << c.script;
        EXPECT_EQ(w.world.cities[kParis].stock[0], 5) << c.script;
        EXPECT_EQ(w.world.cities[kParis].price[0], 100) << c.script;
        // Every case, successful or not, brings exactly one 5000 pause.
        EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000}) << c.script;
    }
}

// mirth writes the stock and price typed for fruit 3, clamping huge values to the int32 bounds;
// answers that are not numbers leave the cell as it was.
TEST(Market, TheMirthCheatWritesTheMarketCell) {
    const struct {
        std::string answers;
        int32_t stock, price;
    } cases[] = {
        {"42 7", 42, 7},
        {"-5 -60", -5, -60},
        {"99999999999 -99999999999", kMaxInt, kMinInt},
        {"many\ncheap", 30, 250}, // not numbers: the cell keeps what it had
    };
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{3, 30, 250}});
        w.state.cheatsEnabled = true;
        Scripted run("1\n12\nmirth\n3\n" + c.answers + "\n-1\n");
        visit(w);
        EXPECT_NE(run.output().find("Which fruit?How many?New price:Thank you for cheating\n"),
                  std::string::npos)
            << c.answers;
        EXPECT_EQ(w.world.cities[kParis].stock[3], c.stock) << c.answers;
        EXPECT_EQ(w.world.cities[kParis].price[3], c.price) << c.answers;
        EXPECT_EQ(w.state.cash, 10000) << c.answers;
        EXPECT_TRUE(w.state.cheatsEnabled) << c.answers;
    }
}

TEST(Market, HugeTradesSaturate) {
    const struct {
        const char* what;
        std::string script;
        int32_t carried, cash, carriedAfter, stockAfter;
    } cases[] = {
        // 5000 x 1000000 is beyond any cash: the dealer's warning, not a wrapped bargain.
        {"purchase", "1\n0\n1000000\n1\n", 0, 0, 0, kMaxInt},
        {"sale", "2\n0\n2000000000\n1\n-1\n", 2000000000, kMaxInt, 0, kMaxInt},
    };
    // At $5000 each, 5000 × 1000000 or 5000 × 2000000000 passes int32, so the offer shows as
    // 2147483647. The purchase is then beyond the cash and takes all of it. The sale adds the
    // saturated sum to 10000 cash, and the 2000000000 fruits to the full stock, both stopping at
    // kMaxInt.
    for (const auto& c : cases) {
        StartedGame w;
        fixParis(w, {{0, kMaxInt, 5000}});
        w.state.inventory[0] = c.carried;
        Scripted run(c.script);
        visit(w);
        const std::string out = run.output();
        EXPECT_NE(out.find("offered: $2147483647 for: "), std::string::npos) << c.what;
        EXPECT_EQ(w.state.cash, c.cash) << c.what;
        EXPECT_EQ(w.state.inventory[0], c.carriedAfter) << c.what;
        EXPECT_EQ(w.world.cities[kParis].stock[0], c.stockAfter) << c.what;
    }
}
