/*
 * Tests the random incident that runIncident plays at an airport (incidentPlace 1) or a market
 * (incidentPlace 2). Each case seeds the scripted random source so that the first draw picks a die
 * roll, the second the amount found, and after rolls 4 to 6 the third the investor's bonus. The
 * test then checks the printed text, the cash and the carried fruit. play() is the shared driver
 * that loads a known inventory, runs one incident and checks the opening 5000 ms pause. The seed
 * and amount tables must change together with the generator's formula. Later tests cover the
 * buyout's order inside cityMenu and clearInventory's range.
 */
#include "game/incident.h"

#include "console/exit.h"
#include "console/random.h"
#include "game/city_menu.h"
#include "story/finale.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Seeds whose first draw rolls the die as named; the second draw, the found amount, is
// given for a cash of 10000 (found drawn from 0..5000). Worked out by hand from the
// generator's formula.
constexpr uint32_t kRollSeed[7] = {0, 100332, 102005, 103677, 105349, 107022, 100000};
// Index 0 of each table is unused, so a roll of n reads entry n. The found amounts hold only when
// the starting cash is 10000, which is a StartedGame's cash in these tests.
constexpr int32_t kFoundAt10000[7] = {0, 3349, 2197, 4406, 1614, 461, 3844};
// The investor's bonus, the third draw, after rolls 4 to 6.
constexpr int32_t kBonusAfter[7] = {0, 0, 0, 0, 90456, 96891, 79566};

// The counts are distinct and nonzero, so a slot emptied to 0 can be told apart from one left
// alone. Fruit 2 starts at 3, so a buyout of 40 reads as 43.
const std::array<int32_t, kFruitTotal> kCarried = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// fruitLost looks only at slot 0, whose carried count of 1 drops to 0 when the inventory is
// cleared.
struct Outcome {
    std::string text;
    int32_t cash;
    bool fruitLost;
};

// The inventory is set before the seed is installed, and the Scripted object lives until the
// return, so output() is read while it still holds this run. Every incident, safe or not, must
// open with one 5000 ms pause.
Outcome play(GameState& state, CityTable& cities, int roll) {
    state.inventory = kCarried;
    Scripted run("", kRollSeed[roll]);
    runIncident(state, cities);
    EXPECT_EQ(run.console.pauses.front(), 5000);
    return {run.output(), state.cash, state.inventory[0] == 0};
}

// The found amount as text, the way it follows "$" in the messages.
std::string found(int roll) {
    return std::to_string(kFoundAt10000[roll]);
}

} // namespace

TEST(Incident, ASafeArrivalStillDrawsTheRollAndTheFoundAmount) {
    StartedGame w;
    // With safe passage set, only the safe-arrival line prints, but both draws are still consumed.
    // Cash, fruit and the flag itself come through unchanged.
    w.state.safePassage = true;
    w.state.incidentPlace = 1;
    w.state.inventory = kCarried;
    Scripted run("", 1);
    runIncident(w.state, w.world.cities);
    EXPECT_EQ(run.output(), "\n\nYou got to your destination SAFELY\n");
    EXPECT_EQ(randomSource.state, 3357800067u); // seed 1 advanced by exactly two draws
    EXPECT_EQ(run.console.pauses, std::vector<int32_t>{5000});
    EXPECT_EQ(w.state.cash, 10000);
    EXPECT_EQ(w.state.inventory, kCarried);
    EXPECT_TRUE(w.state.safePassage);
}

TEST(Incident, AirportOutcomesWithAndWithoutProtection) {
    const std::string bodyguards = "Bodygaurds";
    const struct {
        int roll;
        bool guards;
        std::string lines;
        bool cashTo500;
        bool fruitLost;
    } cases[] = {
        {1, true,
         "Your plane was hijacked, but your Bodygaurds wasted them!\nHe found $" + found(1) +
             " on the thugs.\n",
         false, false},
        {2, true,
         "Your plane was hijacked, but your  Bodygaurds  wasted them!\nHe found $" + found(2) +
             " on the thugs.\n",
         false, false},
        {3, true,
         "Your plane was about to be shot down, but your  Bodygaurds  86ed the missle           "
         "controller!\nHe found $" +
             found(3) + " on the punk.\n",
         false, false},
        {4, true,
         "You were about about to be mugged going into the terminal, but your Bodygaurds beat     "
         "the loser senseless!\nHe found $" +
             found(4) + " on the punk.\n",
         false, false},
        {5, true,
         "You were about about to be mugged going into the terminal, but your  Bodygaurds  beat  "
         "       the loser senseless!\nThey found $" +
             found(5) + " on the punk.\n",
         false, false},
        {6, true,
         "Your luggage was lost, but your  Bodygaurds  found it, and            mugged the guy "
         "that took it!\nHe found $" +
             found(6) + " on the fruit.\n",
         false, false},
        {1, false,
         "Your plane was hijacked, and your bag of cash was the first thing off the plane\n"
         "Fortunately your wallet wasn't found!\n",
         true, false},
        {2, false,
         "Your plane was hijacked, and your crate of fruit was the first thing off              "
         "        the plane\nFortunately your cash wasn't found!\n",
         false, true},
        {3, false,
         "Your plane was shot down, and everything you had was lost to the sea!\n"
         "Fortunately your wallet stayed in your pocket!\n",
         true, true},
        {4, false, "You were mugged going into the terminal, and your fruit was lifed!\n", false,
         true},
        {5, false,
         "You were mugged going into the terminal, and your cash bag was lifed!\n"
         "Fortunately your wallet wasn't found!\n",
         true, false},
        {6, false, "Your baggage was LOST!\nFortunately your wallet was in your pocket!\n", true,
         true},
    };
    // A fresh StartedGame for each case restarts cash at 10000 and keeps flags from leaking
    // between cases.
    for (const auto& c : cases) {
        StartedGame w;
        w.state.incidentPlace = 1;
        w.state.hasBodyguards = c.guards;
        const Outcome got = play(w.state, w.world.cities, c.roll);
        EXPECT_EQ(got.text, "\n\n" + c.lines) << c.roll << c.guards;
        // Guarded cases add the found amount, so roll 3 gives 10000 + 4406 = 14406. Unguarded
        // cases either drop to 500 or keep 10000.
        const int32_t cash = c.guards ? 10000 + kFoundAt10000[c.roll] : c.cashTo500 ? 500 : 10000;
        EXPECT_EQ(got.cash, cash) << c.roll << c.guards;
        EXPECT_EQ(got.fruitLost, c.fruitLost) << c.roll << c.guards;
        // Every airport incident here ends with safePassage false.
        EXPECT_FALSE(w.state.safePassage);
    }
}

// The wookie's name replaces the bodyguards' in the message only when bodyguards are present. A
// wookie without bodyguards gives the unguarded robbery.
TEST(Incident, TheProtectorIsTheWookieWhenThereIsOne) {
    const std::string thugs = "He found $" + found(1) + " on the thugs.\n";
    const struct {
        bool guards, wookie;
        std::string lines;
    } cases[] = {
        {true, false, "Your plane was hijacked, but your Bodygaurds wasted them!\n" + thugs},
        {true, true, "Your plane was hijacked, but your Wookie wasted them!\n" + thugs},
        // Protection comes from the bodyguards alone.
        {false, true,
         "Your plane was hijacked, and your bag of cash was the first thing off the plane\n"
         "Fortunately your wallet wasn't found!\n"},
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.incidentPlace = 1;
        w.state.hasBodyguards = c.guards;
        w.state.hasWookie = c.wookie;
        EXPECT_EQ(play(w.state, w.world.cities, 1).text, "\n\n" + c.lines) << c.guards << c.wookie;
    }
}

// Both robbery paths, airport roll 1 and market roll 1, set cash to 500 rather than taking from
// it. So 12 rises to 500 and -40 becomes 500.
TEST(Incident, RobberiesLeaveExactlyFiveHundredEvenWhenThatIsMore) {
    const struct {
        int place;
        int32_t cash;
    } cases[] = {{1, 100}, {2, 12}, {1, -40}};
    for (const auto& c : cases) {
        StartedGame w;
        w.state.incidentPlace = c.place;
        w.state.cash = c.cash;
        Scripted run("", kRollSeed[1]);
        runIncident(w.state, w.world.cities);
        EXPECT_EQ(w.state.cash, 500) << c.place << " " << c.cash;
    }
}

TEST(Incident, MarketOutcomes) {
    const std::string wookieAttack =
        "Your wookie was insulted by the market's dealer, and grabbed him by the throat!\n";
    const std::string rampage = "Your wookie went on a rampage, and ate a small crowd of people!\n"
                                "He gave you the contents of their wallets! $";
    const std::string lucky =
        "You're lucky.. the bad guys got CAUGHT up and didn't get to get you\n";
    // The bonus is printed after "$ " with a space, unlike the found amounts.
    auto buyout = [](int roll) {
        return "You've Just bought the Chiquita HQ fruit Market\nAs an investors bonus, you just "
               "received: $ " +
               std::to_string(kBonusAfter[roll]) + " in bonuses\n";
    };
    // Roll 1 is an assault that protection turns away. Without a wookie, rolls 2 to 6 are the
    // lucky escape. With bodyguards and a wookie, roll 2 pays the found amount, roll 3 costs a
    // bill, and rolls 4 to 6 hand over the market plus a bonus.
    const struct {
        int roll;
        bool guards, wookie;
        std::string lines;
        int32_t cash;
        bool boughtOut;
    } cases[] = {
        {1, true, false,
         "You were about about to be assulted walking around the market, but your  Bodygaurds  "
         "beat the loser senseless!\nHe found $" +
             found(1) + " on the punk.\n",
         10000 + kFoundAt10000[1], false},
        {1, true, true,
         "You were about about to be assulted walking around the market, but your  Wookie  beat "
         "the loser senseless!\nHe found $" +
             found(1) + " on the punk.\n",
         10000 + kFoundAt10000[1], false},
        {1, false, false,
         "You were assulted going into market, and your cash bag was lifed!\n"
         "Fortunately your wallet wasn't found!\n",
         500, false},
        {2, true, false, lucky, 10000, false},
        {3, false, false, lucky, 10000, false},
        {4, true, false, lucky, 10000, false},
        {5, false, false, lucky, 10000, false},
        {6, true, false, lucky, 10000, false},
        {2, true, true, rampage + found(2) + "\n", 10000 + kFoundAt10000[2], false},
        // Shown but not handed over: only a quarter of it is paid (10000 - 1101.5).
        {3, true, true,
         rampage + found(3) + "\nBut the police shot him. Now you have to pay his medical bill\n",
         8898, false},
        {4, true, true,
         wookieAttack +
             "The dealer said he'd give you the market if you let him breath again!\n\n" +
             buyout(4),
         10000 + kBonusAfter[4], true},
        {5, true, true,
         wookieAttack + "The dealer said he'd give you the market if you let him breath again\n\n" +
             buyout(5),
         10000 + kBonusAfter[5], true},
        {6, true, true,
         wookieAttack + "The dealer said he'd give you the market if you let him breath again\n\n" +
             buyout(6),
         10000 + kBonusAfter[6], true},
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.incidentPlace = 2;
        w.state.hasBodyguards = c.guards;
        w.state.hasWookie = c.wookie;
        // The market at kChiquitaHq is stocked with 40 of fruit 2 at 300, so a buyout shows as 3 +
        // 40 = 43 carried and 0 left in stock.
        CityMarket& market = w.world.cities[kChiquitaHq];
        market.stock[2] = 40;
        market.price[2] = 300;
        const Outcome got = play(w.state, w.world.cities, c.roll);
        EXPECT_EQ(got.text, "\n\n" + c.lines) << c.roll << c.guards << c.wookie;
        EXPECT_EQ(got.cash, c.cash) << c.roll << c.guards << c.wookie;
        EXPECT_FALSE(got.fruitLost);
        // The free market: its stock moves to the player and nothing is charged for it.
        EXPECT_EQ(w.state.inventory[2], c.boughtOut ? 43 : 3);
        EXPECT_EQ(market.stock[2], c.boughtOut ? 0 : 40);
        // chargeForBuyout is expected true after every case, whether or not the market was handed
        // over.
        EXPECT_TRUE(w.state.chargeForBuyout);
    }
}

// With cash 1001 and 3 found, the cash works out to 1001 - 3 / 4 = 1000.25 and is stored as 1000.
// The roll-3 case above follows the same rule: 10000 - 1101.5 = 8898.5, stored as 8898.
TEST(Incident, TheMedicalBillIsAQuarterOfTheWalletsTruncated) {
    StartedGame w;
    w.state.incidentPlace = 2;
    w.state.hasBodyguards = true;
    w.state.hasWookie = true;
    w.state.cash = 1001;
    Scripted run("", 104092); // rolls 3, finds 3
    runIncident(w.state, w.world.cities);
    EXPECT_NE(run.output().find("He gave you the contents of their wallets! $3\n"),
              std::string::npos);
    EXPECT_EQ(w.state.cash, 1000);
}

// Runs the whole city menu so that the buyout message can be checked to come before the market
// screen in the output. In Baghdad the buyout wins the game, so cityMenu throws GameOver there.
TEST(Incident, TheWookiesMarketIsHandedOverBeforeTheMarketOpens) {
    // Seed 9 at a market visit with the loan shark unpaid: season word, the safe-passage
    // draw, then a roll of 4.
    for (const int32_t city : {kChiquitaHq, kBaghdad}) {
        StartedGame w;
        w.state.turnsPerDay = 1;
        w.state.currentCity = city;
        w.state.cash = 3000000; // rich enough to win in Baghdad
        w.state.hasBodyguards = true;
        w.state.hasWookie = true;
        int32_t day = 0;
        Scripted run("2\n-1\n", 9);
        if (city == kBaghdad) {
            EXPECT_THROW(
                cityMenu(w.state, w.world.fruits, w.world.cities, w.world.headlines, day, w.fares),
                GameOver);
        } else {
            cityMenu(w.state, w.world.fruits, w.world.cities, w.world.headlines, day, w.fares);
        }
        const std::string out = run.output();
        // c_str() turns the city's name into a std::string for building the search strings.
        const std::string name = w.world.cities[static_cast<size_t>(city)].name.c_str();
        const size_t boughtAt = out.find("You've Just bought the " + name + " fruit Market\n");
        const size_t screenAt = out.find("\t\t***--- " + name + " fruit market ---***");
        ASSERT_NE(boughtAt, std::string::npos) << name;
        ASSERT_NE(screenAt, std::string::npos) << name;
        EXPECT_LT(boughtAt, screenAt) << name;
    }
}

// clearInventory empties the first fruitCount slots, capped at kFruitTotal, so 99 clears all ten.
// A count of 0 still clears slot 0, which is why firstKept is 1 there.
TEST(Incident, ClearInventoryEmptiesOnlyTheFruitsInPlay) {
    const struct {
        int32_t fruitCount;
        int32_t firstKept;
    } cases[] = {{10, 10}, {3, 3}, {1, 1}, {99, 10}, {0, 1}};
    for (const auto& c : cases) {
        GameState state;
        state.fruitCount = c.fruitCount;
        state.inventory = kCarried;
        clearInventory(state);
        for (int32_t i = 0; i < kFruitTotal; ++i) {
            const auto f = static_cast<size_t>(i);
            EXPECT_EQ(state.inventory[f], i < c.firstKept ? 0 : kCarried[f])
                << c.fruitCount << " fruit " << i;
        }
    }
}
