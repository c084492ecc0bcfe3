/*
 * Tests makeHeadline and printHeadline against a seeded random source. A headline either raises
 * the news flag held in row 0 of the grid and prints the no-news line, or shocks one city and
 * fruit cell. A shocked cell is marked unsettled and gets a spike or glut flag, a new price and an
 * expiry day, and one sentence is printed. The tests check the exact order and number of draws,
 * every sentence, the ranges the defaults reach, how odd counts are bounded, and that a
 * news-flagged row prints no sentence.
 */
#include "game/headline.h"

#include "console/random.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// A grid cell given as city and fruit indices; {-1, -1} marks a round with no news.
struct Cell {
    int32_t city;
    int32_t fruit;
};

// The shocked cells of the grid, city by city.
std::vector<Cell> shockedCells(const HeadlineGrid& grid) {
    std::vector<Cell> cells;
    for (int32_t c = 0; c < kCityTotal; ++c) {
        for (int32_t f = 0; f < kFruitTotal; ++f) {
            // A settled value of zero marks a shocked cell; every other cell counts as untouched.
            if (grid[static_cast<size_t>(c)].settled[static_cast<size_t>(f)] == 0) {
                cells.push_back({c, f});
            }
        }
    }
    return cells;
}

// Compares the four per-city arrays a headline can write, row by row, and stops at the first
// difference.
bool sameGrid(const HeadlineGrid& a, const HeadlineGrid& b) {
    for (size_t c = 0; c < a.size(); ++c) {
        if (a[c].settled != b[c].settled || a[c].expiryDay != b[c].expiryDay ||
            a[c].spike != b[c].spike || a[c].noHeadline != b[c].noHeadline) {
            return false;
        }
    }
    return true;
}

// A single shock drawn on a fresh world; the draw must hit exactly one cell.
Cell shockWith(uint32_t seed, int32_t fruitCount, int32_t cityCount, int32_t day = 0) {
    StartedGame w;
    w.state.fruitCount = fruitCount;
    w.state.cityCount = cityCount;
    Scripted run("", seed);
    makeHeadline(w.state, w.world.fruits, w.world.cities, w.world.headlines, day);
    const std::vector<Cell> cells = shockedCells(w.world.headlines);
    // No news is read from the flag in row 0, whichever city the draw would have picked.
    if (w.world.headlines[0].noHeadline == 1) {
        EXPECT_TRUE(cells.empty()) << seed;
        return {-1, -1};
    }
    EXPECT_EQ(cells.size(), 1u) << seed;
    return cells.empty() ? Cell{-1, -1} : cells.front();
}

} // namespace

TEST(MakeHeadline, NoNewsEndsTheLineWithBlahAndTouchesOnlyTheNewsFlag) {
    StartedGame w;
    w.world.headlines[0].spike[0] = 1; // a stale spike on cell (0, 0) must not turn into a sentence
    // A stale expiry in another cell, and the price set below, must both survive unchanged.
    w.world.headlines[3].expiryDay[4] = 9;
    w.world.cities[0].price[0] = 123;
    HeadlineGrid before = w.world.headlines;
    const CityTable citiesBefore = w.world.cities;

    Scripted run("", 5006); // first draw 16386: the coin says no news
    // The coin maps 16386 to 16386/32768 * 2, just over 1, which truncates to 1, the no-news side.
    makeHeadline(w.state, w.world.fruits, w.world.cities, w.world.headlines, 3);

    EXPECT_EQ(run.output(), " Blah, blah, blah, blah \n");
    // The only change expected is the news flag in row 0 going up.
    before[0].noHeadline = 1;
    EXPECT_TRUE(sameGrid(w.world.headlines, before));
    for (size_t c = 0; c < w.world.cities.size(); ++c) {
        EXPECT_EQ(w.world.cities[c].price, citiesBefore[c].price);
        EXPECT_EQ(w.world.cities[c].stock, citiesBefore[c].stock);
    }
    EXPECT_EQ(randomDraw(), 9185) << "only the coin may be drawn"; // the seed's second draw
}

// Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, then 29358:
//   coin      randomInt(0, 1)        41/32768 * 2        -> 0, news
//   city      randomInt(0, 9)        18467/32768 * 10    -> 5, Chiquita HQ
//   fruit     randomInt(1, 9)        1 + 6334/32768 * 9  -> 2, Apple
//   spike     randomInt(0, 1)        26500/32768 * 2     -> 1, a spike
//   price     randomInt(1000, 10000) 1000 + 19169/32768 * 9001 -> 6265
//   expiry    randomInt(11, 17)      11 + 15724/32768 * 7 -> 14 (day 10)
//   sentence  randomInt(0, 10)       11478/32768 * 11    -> 3
TEST(MakeHeadline, AShockFollowsTheDrawOrderAndIsNotClamped) {
    StartedGame w;
    w.world.headlines[0].noHeadline = 1; // stale news flag from an earlier visit
    w.world.headlines[5].spike[2] = 0;
    Scripted run("", 1);
    // The expiry is day 10 plus the draw of 14 minus 10, giving 14. At day 0 the same draw gives
    // 4, as the seed 1 row of the table below shows.
    makeHeadline(w.state, w.world.fruits, w.world.cities, w.world.headlines, 10);

    EXPECT_EQ(run.output(), "sweet\nApple prices in Chiquita HQ have skyrocketed due to the "
                            "upcoming, nation-wide all-you-can-eat feast!!!\n");
    // A shock lowers the news flag left over from an earlier call.
    EXPECT_EQ(w.world.headlines[0].noHeadline, 0);
    EXPECT_EQ(w.world.headlines[5].settled[2], 0);
    EXPECT_EQ(w.world.headlines[5].spike[2], 1);
    EXPECT_EQ(w.world.headlines[5].expiryDay[2], 14);
    EXPECT_EQ(w.world.cities[5].price[2], 6265); // above the fruit's 5000 limit, and it stays there
    EXPECT_GT(w.world.cities[5].price[2], w.world.fruits[2].maxPrice);
    EXPECT_EQ(shockedCells(w.world.headlines).size(), 1u);
    EXPECT_EQ(randomDraw(), 29358) << "exactly seven draws";
}

TEST(MakeHeadline, EverySentenceReadsExactly) {
    // One seed per sentence of each table (day 0, default counts), worked out from the draws
    // as above. Glut prices are 1 to 10, spike prices 1000 to 10000.
    const struct {
        uint32_t seed;
        int32_t city, fruit, spike, price, expiry;
        const char* sentence;
    } cases[] = {
        {19, 4, 1, 0, 3, 5,
         "Record growing conditions have resulted in a surplus ofBanana in North Pole"},
        {10, 5, 1, 0, 5, 4,
         "Radiation from underground nuclear testing has resulted in record Banana growth in "
         "Chiquita HQ"},
        {22, 4, 6, 0, 2, 7,
         "North Pole's record rain fall has resulted in large amounts of excess Peach"},
        {3, 2, 3, 0, 3, 6, "Paris's set new record harvest of Orange"},
        {6, 2, 9, 0, 2, 1, "After the all-you-can-eat feast in Paris the people are sick of Fig"},
        {7, 5, 5, 0, 5, 2, "The revolt in Chiquita HQ has made people sick of Mango"},
        {8, 8, 1, 1, 8096, 3,
         "Banana prices in Cairo have risen because the pesticide group is on strike again!"},
        {9, 1, 5, 1, 1928, 4,
         "Mango prices in Kabul have rose because the 'Market Master' got up on the wrong side "
         "of the bed again"},
        {31, 4, 5, 1, 1254, 1,
         "Mango prices in North Pole have risen due to the destruction of the fruit delivery "
         "truck\tcompany!!!"},
        {1, 5, 2, 1, 6265, 4,
         "Apple prices in Chiquita HQ have skyrocketed due to the upcoming, nation-wide "
         "all-you-can-eat feast!!!"},
        {2, 8, 7, 1, 9098, 5, "Massive revolts in Cairo, have led to a shortage of Radish"},
        {13, 4, 7, 1, 4261, 7,
         "Lighting storms accidently created by 'gorvath' have burnt all the Radish fields in "
         "North Pole"},
        {35, 7, 7, 1, 3586, 4, "Nuclear testing in Auckland have killed most of the city's Radish"},
        {36, 0, 3, 1, 6419, 5, "A high-speed-chase gone wrong destroyed Baghdad's Orange"},
        {5, 8, 4, 1, 8597, 7, "Cairo's record high temperatures have spoiled all the Kiwi"},
        {17, 8, 9, 1, 6593, 3, "Cairo's record low temperatures have spoiled all the Fig"},
        {28, 4, 9, 1, 1755, 6,
         "A 747 had to make an emergancy landing on a Fig farm in North Pole"},
    };
    // Each case runs on a fresh world at day 0, so its expiry is the number of days the shock
    // lasts.
    for (const auto& c : cases) {
        StartedGame w;
        Scripted run("", c.seed);
        makeHeadline(w.state, w.world.fruits, w.world.cities, w.world.headlines, 0);
        const auto city = static_cast<size_t>(c.city);
        const auto fruit = static_cast<size_t>(c.fruit);
        // Each shock prints a fixed first line and then its sentence. Cases with spike 0 read as
        // gluts, and the rest read as shortages.
        EXPECT_EQ(run.output(), std::string("sweet\n") + c.sentence + "\n") << c.seed;
        EXPECT_EQ(w.world.headlines[city].settled[fruit], 0) << c.seed;
        EXPECT_EQ(w.world.headlines[city].spike[fruit], c.spike) << c.seed;
        EXPECT_EQ(w.world.cities[city].price[fruit], c.price) << c.seed;
        EXPECT_EQ(w.world.headlines[city].expiryDay[fruit], c.expiry) << c.seed;
    }
}

TEST(MakeHeadline, DefaultsNeverShockFruitZeroAndReachEveryCityForOneToSevenDays) {
    std::vector<bool> cityHit(kCityTotal, false);
    std::vector<bool> fruitHit(kFruitTotal, false);
    int32_t earliest = std::numeric_limits<int32_t>::max();
    int32_t latest = std::numeric_limits<int32_t>::min();
    int news = 0;
    // 429 seeds, spread out by the factor 7919 so the draws cover their ranges. Only rounds that
    // bring news count toward the totals.
    for (uint32_t seed = 1; seed <= 3000; seed += 7) {
        StartedGame w;
        Scripted run("", seed * 7919u);
        makeHeadline(w.state, w.world.fruits, w.world.cities, w.world.headlines, 0);
        const std::vector<Cell> cells = shockedCells(w.world.headlines);
        if (w.world.headlines[0].noHeadline == 1) {
            EXPECT_TRUE(cells.empty());
            continue;
        }
        ++news;
        ASSERT_EQ(cells.size(), 1u) << seed;
        const Cell cell = cells.front();
        cityHit[static_cast<size_t>(cell.city)] = true;
        fruitHit[static_cast<size_t>(cell.fruit)] = true;
        const int32_t expiry = w.world.headlines[static_cast<size_t>(cell.city)]
                                   .expiryDay[static_cast<size_t>(cell.fruit)];
        earliest = std::min(earliest, expiry);
        latest = std::max(latest, expiry);
    }
    // More than 100 rounds must bring news, or the coverage checks below would prove little.
    EXPECT_GT(news, 100);
    // Fruit draws start at 1, so with default counts fruit 0 is never shocked.
    EXPECT_FALSE(fruitHit[0]);
    for (int32_t f = 1; f < kFruitTotal; ++f) {
        EXPECT_TRUE(fruitHit[static_cast<size_t>(f)]) << "fruit " << f;
    }
    for (int32_t c = 0; c < kCityTotal; ++c) {
        EXPECT_TRUE(cityHit[static_cast<size_t>(c)]) << "city " << c; // Baghdad included
    }
    // At day 0 the expiry is the draw minus 10, so the range 11 to 17 becomes 1 to 7.
    EXPECT_EQ(earliest, 1);
    EXPECT_EQ(latest, 7);
}

TEST(MakeHeadline, CountsPickTheOtherIndexAndStayInsideTheTables) {
    // The city comes from fruitCount and the fruit (from 1) from cityCount; counts the tables
    // cannot hold are used bounded, so every draw lands on one of the hundred cells.
    const struct {
        // fruitCount 1 narrows the city to index 0, and cityCount 1 narrows the fruit to index 1.
        // Zero, negative and oversized counts are bounded to the tables, so the int32 minimum
        // still gives city 0 and the maximum lets any cell come up.
        int32_t fruitCount, cityCount;
        int32_t onlyCity, onlyFruit; // -1: any
    } cases[] = {
        {10, 1, -1, 1},
        {1, 10, 0, -1},
        {1, 1, 0, 1},
        {0, -5, 0, 1},
        {std::numeric_limits<int32_t>::max(), 11, -1, -1},
        {std::numeric_limits<int32_t>::min(), 500, 0, -1},
    };
    for (const auto& c : cases) {
        // Sixty seeds per case. No-news rounds are skipped here because shockWith already checks
        // that they shocked no cell.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            const Cell cell = shockWith(seed, c.fruitCount, c.cityCount);
            if (cell.city < 0) {
                continue; // no news
            }
            EXPECT_GE(cell.city, 0);
            EXPECT_LT(cell.city, kCityTotal);
            EXPECT_GE(cell.fruit, 1);
            EXPECT_LT(cell.fruit, kFruitTotal);
            if (c.onlyCity >= 0) {
                EXPECT_EQ(cell.city, c.onlyCity) << c.fruitCount << " seed " << seed;
            }
            if (c.onlyFruit >= 0) {
                EXPECT_EQ(cell.fruit, c.onlyFruit) << c.cityCount << " seed " << seed;
            }
        }
    }
}

TEST(MakeHeadline, ExpiryNearTheLastDaySaturates) {
    StartedGame w;
    // Adding the expiry to a day two below INT32_MAX would overflow, yet the result must still
    // fall after that day.
    const int32_t day = std::numeric_limits<int32_t>::max() - 2;
    Scripted run("", 1);
    makeHeadline(w.state, w.world.fruits, w.world.cities, w.world.headlines, day);
    // Seed 1 shocks cell (5, 2), as traced above.
    const int32_t expiry = w.world.headlines[5].expiryDay[2];
    EXPECT_GT(expiry, day);
}

TEST(PrintHeadline, OnlyANewsRowGivesASentence) {
    StartedGame w;
    // Only the spike flag is set and makeHeadline does not run, so printHeadline reads the cell as
    // it stands.
    w.world.headlines[4].spike[8] = 1;
    {
        Scripted run("", 1); // draw 41: sentence 0
        printHeadline(w.world.fruits, w.world.cities, w.world.headlines, w.state, 8, 4);
        EXPECT_EQ(run.output(), "Grape prices in North Pole have risen because the pesticide "
                                "group is on strike again!\n");
    }
    // From here on, the news flag is raised on row 4 and, in every round, on row 0.
    w.world.headlines[4].noHeadline = 1;
    // The quiet cases include a negative fruit and indices one past each table, and every one must
    // print only the no-news line.
    const struct {
        int32_t fruit, city;
    } quiet[] = {{8, 4}, {0, 0}, {-1, 0}, {0, kCityTotal}, {kFruitTotal, 3}};
    for (const auto& q : quiet) {
        w.world.headlines[0].noHeadline = 1;
        Scripted run("", 1);
        printHeadline(w.world.fruits, w.world.cities, w.world.headlines, w.state, q.fruit, q.city);
        EXPECT_EQ(run.output(), " Blah, blah, blah, blah \n") << q.fruit << "," << q.city;
    }
}
