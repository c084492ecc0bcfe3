/*
 * Fills the world tables from fixed data and the settings, and looks up fares. initWorld fills the
 * fruits, the cities and the headline grid. The fare matrix lives apart from World: makeFareTable
 * returns it with every cell set to -1, and buildFareTable fills only the cells above the
 * diagonal. fareBetween then reads whichever half holds the pair, so one number serves both
 * directions.
 */
#include "state/world.h"

#include "console/numbers.h"

namespace {

struct FruitRow {
    const char* name;
    int32_t basePrice;
};

// The positions in this table are the fruit numbers used by the inventory and by every per-city
// array, so reordering it changes which fruit each cell means.
constexpr FruitRow kFruits[kFruitTotal] = {
    {"Tomato", 200}, {"Banana", 250}, {"Apple", 300}, {"Orange", 250}, {"Kiwi", 500},
    {"Mango", 750},  {"Peach", 500},  {"Radish", 25}, {"Grape", 50},   {"Fig", 800},
};

// The city constants in world.h are positions in this array: kBaghdad has to stay at 0.
constexpr const char* kCityNames[kCityTotal] = {
    "Baghdad",     "Kabul", "Paris",    "Novosibirsk", "North Pole",
    "Chiquita HQ", "Tokyo", "Auckland", "Cairo",       "Cape Town",
};

// One city and fruit cell whose restock chance and price factor replace the defaults set in
// initCityTable.
struct SpecialCell {
    int32_t city;
    int32_t fruit;
    int32_t availability;
    double priceFactor;
};

// Regional factors: where a fruit is rare or plentiful.
constexpr SpecialCell kSpecialCells[] = {
    {2, 8, 100, 3.25}, {4, 1, 65, 2.25}, {4, 4, 65, 2.25},  {4, 5, 100, 2.25}, {4, 6, 65, 2.25},
    {5, 3, 100, 2.25}, {7, 4, 100, 2.0}, {8, 9, 100, 1.75}, {9, 1, 100, 2.5},
};

// Added to the base ticket price; only cells above the diagonal are used. Row 0 (Baghdad)
// costs the base price to everywhere.
constexpr int32_t kFareOffsets[kCityTotal][kCityTotal] = {
    {-1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-1, -1, 400, 300, 600, 700, 150, 500, 450, 800},
    {-1, -1, -1, 75, 400, 500, 550, 900, 150, 500},
    {-1, -1, -1, -1, 400, 650, 550, 800, 400, 900},
    {-1, -1, -1, -1, -1, 500, 900, 1100, 600, 1400},
    {-1, -1, -1, -1, -1, -1, 500, 400, 500, 900},
    {-1, -1, -1, -1, -1, -1, -1, 525, 600, 900},
    {-1, -1, -1, -1, -1, -1, -1, -1, 500, 500},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, 300},
    {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};

// The row of a ten-row table for a city or fruit number that the loops keep in range.
template <typename Table> auto& row(Table& table, int32_t index) {
    // std::array indexes with size_t, so the int32_t is cast here. Callers pass only loop counters
    // or table entries.
    return table[static_cast<size_t>(index)];
}

} // namespace

FareTable makeFareTable() {
    // The -1 cells on and below the diagonal are what fareBetween tests to find the filled half.
    return FareTable(kCityTotal, kCityTotal, -1);
}

void initFruitTable(FruitTable& fruits, const GameState& state) {
    for (int32_t i = 0; i < kFruitTotal; ++i) {
        FruitInfo& fruit = row(fruits, i);
        fruit.name = kFruits[i].name;
        fruit.basePrice = kFruits[i].basePrice;
        // Every fruit gets the same price bounds from the settings, and these are refreshed at
        // each start-up.
        fruit.maxPrice = state.maxFruitPrice;
        fruit.minPrice = state.minFruitPrice;
    }
}

void initCityTable(CityTable& cities, const GameState& state) {
    for (int32_t c = 0; c < kCityTotal; ++c) {
        // All ten names are written whatever cityCount says, so every row always has a name.
        row(cities, c).name = kCityNames[c];
    }
    // The counts are bounded first: a cityCount of 15 resets all 10 cities, and 0 still resets
    // city 0. Cells past the counts keep their earlier values.
    const int32_t cityCount = tableCount(state.cityCount);
    const int32_t fruitCount = tableCount(state.fruitCount);
    for (int32_t c = 0; c < cityCount; ++c) {
        CityMarket& city = row(cities, c);
        for (int32_t f = 0; f < fruitCount; ++f) {
            row(city.availability, f) = 65;
            row(city.priceFactor, f) = 1.0;
        }
    }
    // The special cells are applied after the defaults and regardless of the counts, so they
    // always win. For example, city 4, fruit 1 ends at 65 percent with a factor of 2.25.
    for (const SpecialCell& cell : kSpecialCells) {
        CityMarket& city = row(cities, cell.city);
        row(city.availability, cell.fruit) = cell.availability;
        row(city.priceFactor, cell.fruit) = cell.priceFactor;
    }
}

void buildFareTable(FareTable& fares, const GameState& state) {
    for (int32_t from = 0; from < kCityTotal; ++from) {
        for (int32_t to = from + 1; to < kCityTotal; ++to) {
            // With a base price of 100, the fare from city 2 to city 3 is 100 + 75 = 175. Row 0's
            // offsets are 0, so every fare from Baghdad is 100.
            fares[from][to] = saturatingAdd(state.ticketBasePrice, kFareOffsets[from][to]);
        }
    }
}

void initHeadlineGrid(HeadlineGrid& grid) {
    for (HeadlineRow& row : grid) {
        // Every cell starts settled; expiryDay and spike are left as they are.
        row.settled.fill(1);
    }
}

void initWorld(World& world, const GameState& state) {
    initFruitTable(world.fruits, state);
    initCityTable(world.cities, state);
    initHeadlineGrid(world.headlines);
}

// From city 3 to city 2, fares[3][2] is -1, so fares[2][3] (175 above) is returned. If
// buildFareTable has not run, both halves read -1.
int32_t fareBetween(const GameState& state, int32_t destination, const FareTable& fares) {
    if (destination == state.currentCity) {
        return 0;
    }
    if (fares[state.currentCity][destination] == -1) {
        return fares[destination][state.currentCity];
    }
    return fares[state.currentCity][destination];
}
