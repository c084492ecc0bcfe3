// The world: fruits, cities with their markets, air fares and the headline shocks.
#pragma once

#include "headers/boundmatrix.h"
#include "headers/boundstring.h"
#include "state/game_state.h"

#include <array>
#include <cstdint>

struct FruitInfo {
    boundstring name; // singular; the market adds the "s"
    int32_t basePrice = 0;
    int32_t maxPrice = 0;
    int32_t minPrice = 0;
};

struct CityMarket {
    std::array<int32_t, kFruitTotal> stock{};
    std::array<int32_t, kFruitTotal> price{};
    boundstring name;
    std::array<double, kFruitTotal> priceFactor{};
    std::array<int32_t, kFruitTotal> availability{}; // restock chance in percent
    int32_t worth = 0;                               // row 0 only: Baghdad's price
};

// One city's news shocks. A cell whose settled flag is 0 keeps the price a headline gave
// it until its expiry day.
struct HeadlineRow {
    std::array<uint8_t, kFruitTotal> settled{};
    std::array<int32_t, kFruitTotal> expiryDay{};
    std::array<uint8_t, kFruitTotal> spike{};
    uint8_t noHeadline = 0; // row 0 only: the last airport visit brought no news
};

using FruitTable = std::array<FruitInfo, kFruitTotal>;
using CityTable = std::array<CityMarket, kCityTotal>;
using HeadlineGrid = std::array<HeadlineRow, kCityTotal>;
using FareTable = boundmatrix<int32_t>; // [from][to]; only cells with from < to are filled

// The world tables that live for the whole run, in the order they are created. The fare matrix
// is not among them: each start-up owns its own.
struct World {
    FruitTable fruits;
    CityTable cities;
    HeadlineGrid headlines{};
};

constexpr int32_t kBaghdad = 0;
constexpr int32_t kKabul = 1;
constexpr int32_t kChiquitaHq = 5;

// A fresh fare matrix, every cell -1.
FareTable makeFareTable();

void initFruitTable(FruitTable& fruits, const GameState& state);
void initCityTable(CityTable& cities, const GameState& state);
void buildFareTable(FareTable& fares, const GameState& state);
void initHeadlineGrid(HeadlineGrid& grid);

// The tables' part of a start-up: the fruit table, the city table, then the headline grid.
void initWorld(World& world, const GameState& state);

// The fare from the player's city to the destination, the same in both directions.
int32_t fareBetween(const GameState& state, int32_t destination, const FareTable& fares);
