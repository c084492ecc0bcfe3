/*
 * Tests for revalueBaghdad and restockMarket, checking both the value each returns and the stock,
 * price and headline cells it leaves behind. Each case builds a fresh StartedGame, changes a few
 * state or world fields, and calls seedRandom so that every random draw can be replayed. The
 * freeze and shock helpers set up single fruit cells beforehand, and the assertions then read back
 * the cities and headlines the call changed.
 */
#include "game/market_pricing.h"

#include "console/random.h"
#include "tests/support/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

// City index used for both cities and headlines, the same way kBaghdad is used.
constexpr int32_t kParis = 2;
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();

// A cell whose restock roll always fails keeps whatever stock and price it holds.
void freeze(CityMarket& market, size_t fruit, int32_t stock, int32_t price) {
    market.availability[fruit] = -1;
    market.stock[fruit] = stock;
    market.price[fruit] = price;
}

// Marks one city's fruit cell as unsettled and records the day its shock runs out; the tests below
// check that such a cell keeps its price until that day.
void shock(HeadlineGrid& grid, int32_t city, size_t fruit, int32_t expiryDay) {
    grid[static_cast<size_t>(city)].settled[fruit] = 0;
    grid[static_cast<size_t>(city)].expiryDay[fruit] = expiryDay;
}

} // namespace

// Three seeds give the same result, so the default limits decide the worth rather than the draws.
TEST(RevalueBaghdad, WithTheDefaultsBaghdadIsWorthExactlyTheMaximum) {
    for (const uint32_t seed : {1u, 77u, 123456u}) {
        StartedGame w;
        seedRandom(seed);
        // 2250000 is the maxWorth of the first case in the next test, so with default state the
        // summed worth reaches the maximum and is clamped down to it.
        EXPECT_EQ(revalueBaghdad(w.world.headlines, w.world.cities, w.world.fruits, 0, 0, w.state),
                  2250000);
        for (size_t f = 0; f < kFruitTotal; ++f) {
            // Revaluing refills every Baghdad cell to a stock between 900 and 1000, inclusive.
            EXPECT_GE(w.world.cities[kBaghdad].stock[f], 900);
            EXPECT_LE(w.world.cities[kBaghdad].stock[f], 1000);
            // With at least 900 units the random term vanishes: the base price, no factor.
            EXPECT_EQ(w.world.cities[kBaghdad].price[f], w.world.fruits[f].basePrice);
        }
    }
}

// Because the limits are applied after each fruit and not only at the end, a lifted first fruit
// can still be added to.
TEST(RevalueBaghdad, TheWorthIsClampedAfterEveryFruit) {
    const struct {
        int32_t fruitCount, minWorth, maxWorth;
        int32_t expected; // -1: the minimum plus the banana cell, see below
    } cases[] = {
        {1, 1750000, 2250000, 1750000},  // one tomato cell lifted to the minimum
        {2, 1750000, 2250000, -1},       // lifted after the first fruit, then added to
        {10, 3000000, 100, 100},         // a minimum above the maximum: the maximum wins
        {10, kMaxInt, kMaxInt, kMaxInt}, // sums past the 32-bit range saturate
    };
    // Seed 5 is fixed, so the second case's Baghdad stock is the same stock that the expected
    // value reads back.
    for (const auto& c : cases) {
        StartedGame w;
        w.state.fruitCount = c.fruitCount;
        w.state.minBaghdadPrice = c.minWorth;
        w.state.maxBaghdadPrice = c.maxWorth;
        seedRandom(5);
        const int32_t worth =
            revalueBaghdad(w.world.headlines, w.world.cities, w.world.fruits, 0, 0, w.state);
        const int32_t expected =
            c.expected >= 0 ? c.expected : 1750000 + 250 * w.world.cities[kBaghdad].stock[1];
        EXPECT_EQ(worth, expected) << c.fruitCount << " " << c.minWorth;
    }
}

// The call below passes 4 as its fifth argument, so an expiry of 5 keeps the shock while an expiry
// of 4 or 3 ends it.
TEST(RevalueBaghdad, AShockedCellKeepsItsPriceUntilItsExpiryDay) {
    const struct {
        int32_t expiryDay;
        bool stillShocked;
    } cases[] = {{5, true}, {4, false}, {3, false}};
    for (const auto& c : cases) {
        StartedGame w;
        w.state.fruitCount = 1;
        w.state.minBaghdadPrice = 0;
        // 9999 stands apart from the 200 a settled cell gets, so a kept price is easy to tell from
        // a recomputed one.
        w.world.cities[kBaghdad].price[0] = 9999;
        shock(w.world.headlines, kBaghdad, 0, c.expiryDay);
        seedRandom(3);
        const int32_t worth =
            revalueBaghdad(w.world.headlines, w.world.cities, w.world.fruits, 0, 4, w.state);
        const CityMarket& baghdad = w.world.cities[kBaghdad];
        EXPECT_GE(baghdad.stock[0], 900);
        EXPECT_LE(baghdad.stock[0], 1000);
        EXPECT_EQ(baghdad.price[0], c.stillShocked ? 9999 : 200);
        // A shocked cell still gets new stock, but the worth is 0; otherwise it is 200 times that
        // new stock.
        EXPECT_EQ(worth, c.stillShocked ? 0 : 200 * baghdad.stock[0]);
        // Ending a shock sets settled back to 1.
        EXPECT_EQ(w.world.headlines[kBaghdad].settled[0], c.stillShocked ? 0 : 1);
    }
}

TEST(RestockMarket, ParisGrapesRestockedToFiftyWithSevenArePricedAt176) {
    StartedGame w;
    w.state.currentCity = kParis;
    w.state.fruitCount = 9; // up to the grapes
    for (size_t f = 0; f < 8; ++f) {
        freeze(w.world.cities[kParis], f, 0, 0);
    }
    // Seed 1214: eight failed rolls, then for the grapes a roll of 4, a stock draw of 40
    // (+ 100 / 10 = 50) and k = 7. 7 x (100 / 50) + 50 x 3.25 = 176.5.
    seedRandom(1214);
    // The returned value is price times stock for the one restocked cell, since the eight frozen
    // cells hold zero stock.
    EXPECT_EQ(restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 0),
              176 * 50);
    EXPECT_EQ(w.world.cities[kParis].stock[8], 50);
    EXPECT_EQ(w.world.cities[kParis].price[8], 176);
}

// Passing 1000 as the last argument shows that the value starts from it, and frozen cells count at
// their old stock and price.
TEST(RestockMarket, AFailedRollKeepsTheLastStockAndPriceAndCountsThem) {
    StartedGame w;
    w.state.currentCity = kParis;
    for (size_t f = 0; f < kFruitTotal; ++f) {
        freeze(w.world.cities[kParis], f, static_cast<int32_t>(f), 10);
    }
    seedRandom(8);
    EXPECT_EQ(restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 1000),
              1000 + 450);
    for (size_t f = 0; f < kFruitTotal; ++f) {
        EXPECT_EQ(w.world.cities[kParis].stock[f], static_cast<int32_t>(f));
        EXPECT_EQ(w.world.cities[kParis].price[f], 10);
    }
}

// The last argument of 0 leaves only cell values in the result.
TEST(RestockMarket, AShockedCellGetsNewStockButKeepsItsPriceAndIsNotCounted) {
    StartedGame w;
    w.state.currentCity = kParis;
    for (size_t f = 0; f < kFruitTotal; ++f) {
        freeze(w.world.cities[kParis], f, 2, 5);
    }
    w.world.cities[kParis].availability[3] = 65;
    w.world.cities[kParis].price[3] = 7; // a glut price
    shock(w.world.headlines, kParis, 3, 5);
    // The same cells are reused across all four seeds, so the shock has to last through every call
    // at day 2, which is before expiry day 5.
    for (const uint32_t seed : {1u, 2u, 3u, 4u}) {
        seedRandom(seed);
        EXPECT_EQ(restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 2, 0),
                  9 * 2 * 5);
        EXPECT_EQ(w.world.cities[kParis].price[3], 7);
        // Across these seeds the new stock of the shocked cell stays between 16 and 106.
        EXPECT_GE(w.world.cities[kParis].stock[3], 16);
        EXPECT_LE(w.world.cities[kParis].stock[3], 106);
        EXPECT_EQ(w.world.headlines[kParis].settled[3], 0);
    }
}

TEST(RestockMarket, AShockEndsOnItsExpiryDayAndTheCellRestocksAtOnce) {
    StartedGame w;
    w.state.currentCity = kParis;
    w.state.fruitCount = 1;
    // The shock runs out on day 5, the same day passed to the call below.
    w.world.cities[kParis].availability[0] = 100; // always restocks
    w.world.cities[kParis].price[0] = 7;
    shock(w.world.headlines, kParis, 0, 5);
    seedRandom(11);
    const int32_t value =
        restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 5, 0);
    const CityMarket& paris = w.world.cities[kParis];
    EXPECT_EQ(w.world.headlines[kParis].settled[0], 1);
    // A settled cell is priced anew, between 200 and 300, and not left at the glut price 7.
    EXPECT_GE(paris.price[0], 200);
    EXPECT_LE(paris.price[0], 300);
    EXPECT_EQ(value, paris.price[0] * paris.stock[0]);
}

// This reuses the seed and setup of the grapes test, so only priceFactor changes the unclamped
// price.
TEST(RestockMarket, PricesAreClampedToTheMaximumThenTheMinimum) {
    const struct {
        double factor;
        int32_t maxPrice, minPrice, expected;
    } cases[] = {
        {1000.0, 5000, 1, 5000}, // 50000 comes down to the maximum
        {0.001, 5000, 200, 200}, // at most 100.05 goes up to the minimum
        {3.25, 100, 400, 400},   // a minimum above the maximum wins
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.currentCity = kParis;
        w.state.fruitCount = 9;
        for (size_t f = 0; f < 8; ++f) {
            freeze(w.world.cities[kParis], f, 0, 0);
        }
        // With factor 1000 the earlier grapes formula gives 14 + 50000 = 50014 before clamping.
        w.world.cities[kParis].priceFactor[8] = c.factor;
        w.world.fruits[8].maxPrice = c.maxPrice;
        w.world.fruits[8].minPrice = c.minPrice;
        seedRandom(1214);
        restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 0);
        EXPECT_EQ(w.world.cities[kParis].price[8], c.expected) << c.factor;
    }
}

TEST(RestockMarket, ATinyMaximumStockNeverLeavesAnEmptyRestock) {
    StartedGame w;
    w.state.currentCity = kParis;
    // A negative maximum stock would otherwise allow restocks of zero or less.
    w.state.maxMarketStock = -1000;
    for (size_t f = 0; f < kFruitTotal; ++f) {
        w.world.cities[kParis].availability[f] = 100;
    }
    seedRandom(21);
    int lowest = kMaxInt;
    // Twenty visits at availability 100 make many restocks, and the lowest stock seen across all
    // of them must be exactly 1.
    for (int visit = 0; visit < 20; ++visit) {
        restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 0);
        for (size_t f = 0; f < kFruitTotal; ++f) {
            lowest = std::min(lowest, w.world.cities[kParis].stock[f]);
        }
    }
    EXPECT_EQ(lowest, 1);
}

TEST(RestockMarket, OnlyTheFruitsInPlayAreRestocked) {
    const struct {
        int32_t fruitCount, restocked;
    } cases[] = {{3, 3}, {1, 1}, {0, 1}, {10, 10}, {99, 10}};
    for (const auto& c : cases) {
        StartedGame w;
        w.state.currentCity = kParis;
        w.state.fruitCount = c.fruitCount;
        for (size_t f = 0; f < kFruitTotal; ++f) {
            w.world.cities[kParis].availability[f] = 100;
        }
        seedRandom(2);
        restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 0);
        for (int32_t i = 0; i < kFruitTotal; ++i) {
            // Only the first `restocked` fruits end with a positive stock.
            EXPECT_EQ(w.world.cities[kParis].stock[static_cast<size_t>(i)] > 0, i < c.restocked)
                << c.fruitCount << " fruit " << i;
        }
    }
}

// When the current city is Baghdad, restocking only values the market as it stands.
TEST(RestockMarket, BaghdadIsOnlyCountedAsItStandsShocksIncluded) {
    StartedGame w;
    w.state.currentCity = kBaghdad;
    w.state.fruitCount = 2;
    w.world.cities[kBaghdad].stock = {900, 1000};
    w.world.cities[kBaghdad].price = {200, 3};
    shock(w.world.headlines, kBaghdad, 1, 9);
    seedRandom(4);
    EXPECT_EQ(restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 0),
              200 * 900 + 3 * 1000);
    EXPECT_EQ(randomSource.state, 4u); // nothing drawn
}

TEST(RestockMarket, TheValueSaturates) {
    StartedGame w;
    w.state.currentCity = kParis;
    w.state.fruitCount = 2;
    // Stock kMaxInt at price 5000 overflows a 32-bit product, so the value saturates at kMaxInt.
    freeze(w.world.cities[kParis], 0, kMaxInt, 5000);
    freeze(w.world.cities[kParis], 1, 1000, 5000);
    seedRandom(1);
    EXPECT_EQ(restockMarket(w.world.headlines, w.world.cities, w.world.fruits, w.state, 0, 0),
              kMaxInt);
}
