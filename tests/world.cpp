/*
 * Checks the world tables that a new game sets up: fruit and city values, per-city availability
 * and price factors, the fare matrix, the headline grid reset, and how out-of-range counts are
 * clamped. Each test builds a StartedGame fixture, or a bare GameState, and inspects chosen cells.
 */
#include "state/world.h"

#include "tests/support/game.h"

#include <gtest/gtest.h>

TEST(World, FruitAndCityTablesHoldTheirValues) {
    StartedGame w;
    EXPECT_EQ(w.world.fruits[0].name, "Tomato");
    EXPECT_EQ(w.world.fruits[9].name, "Fig");
    EXPECT_EQ(w.world.fruits[9].basePrice, 800);
    EXPECT_EQ(w.world.fruits[7].basePrice, 25);
    EXPECT_EQ(w.world.fruits[4].maxPrice, 5000);
    EXPECT_EQ(w.world.fruits[4].minPrice, 1);
    EXPECT_EQ(w.world.cities[0].name, "Baghdad");
    EXPECT_EQ(w.world.cities[5].name, "Chiquita HQ");
    EXPECT_EQ(w.world.cities[9].name, "Cape Town");

    // Each entry pairs a city and fruit index with the expected availability and price factor. The
    // indices are streamed so a failure names its cell.
    const struct {
        size_t city, fruit;
        int availability;
        double factor;
    } cells[] = {{2, 8, 100, 3.25}, {4, 1, 65, 2.25}, {1, 2, 65, 1.0},   {4, 5, 100, 2.25},
                 {7, 4, 100, 2.0},  {9, 1, 100, 2.5}, {8, 9, 100, 1.75}, {0, 0, 65, 1.0}};
    for (const auto& c : cells) {
        EXPECT_EQ(w.world.cities[c.city].availability[c.fruit], c.availability)
            << c.city << c.fruit;
        // Exact equality on doubles holds here because every factor is a quarter step, such as
        // 3.25, which binary floating point represents exactly.
        EXPECT_EQ(w.world.cities[c.city].priceFactor[c.fruit], c.factor) << c.city << c.fruit;
    }
}

// Only cells with from below to hold fares, and unfilled cells read -1. fareBetween returns the
// same fare in both directions and 0 for the same city.
TEST(World, FaresAreTheSameBothWaysAndOnlyTheUpperCellsAreFilled) {
    StartedGame w;
    EXPECT_EQ(w.fares[0][1], 100);
    EXPECT_EQ(w.fares[1][0], -1);
    EXPECT_EQ(w.fares[3][3], -1);
    EXPECT_EQ(w.fares[9][1], -1);
    const struct {
        int from, to, fare;
    } trips[] = {{1, 2, 500}, {2, 1, 500}, {2, 3, 175}, {4, 9, 1500}, {9, 4, 1500},
                 {9, 1, 900}, {1, 9, 900}, {0, 7, 100}, {7, 0, 100},  {6, 6, 0}};
    for (const auto& t : trips) {
        // fareBetween takes its origin from state.currentCity, so the origin is set before each
        // lookup.
        w.state.currentCity = t.from;
        EXPECT_EQ(fareBetween(w.state, t.to, w.fares), t.fare) << t.from << "->" << t.to;
    }
}

TEST(World, EveryCellIsSettledAtANewGame) {
    StartedGame w;
    // This cell is changed before the reset to show that initHeadlineGrid sets every flag to 1,
    // whatever it held before.
    w.world.headlines[3].settled[4] = 0;
    w.world.headlines[3].expiryDay[4] = 6;
    initHeadlineGrid(w.world.headlines);
    for (const HeadlineRow& row : w.world.headlines) {
        for (uint8_t settled : row.settled) {
            ASSERT_EQ(settled, 1);
        }
    }
    EXPECT_EQ(w.world.headlines[3].expiryDay[4], 6); // stale data stays; only the flags are reset
}

TEST(World, OutOfRangeCountsStayInsideTheTables) {
    GameState state;
    initDefaults(state);
    // Both counts lie outside the table range. Per the checks below, they act as ten cities and
    // one fruit.
    state.cityCount = 500;
    state.fruitCount = -3;
    CityTable cities;
    initCityTable(cities, state); // must not write past the ten rows
    EXPECT_EQ(cities[9].availability[0], 65);
    EXPECT_EQ(cities[9].availability[1], 100); // Cape Town bananas, a regional cell
    EXPECT_EQ(cities[3].availability[1], 0);   // only the first fruit is in play
    // tableCount clamps into 1..10: 0 becomes 1 and 11 becomes 10.
    EXPECT_EQ(tableCount(0), 1);
    EXPECT_EQ(tableCount(11), 10);
}
