#include "game/market_pricing.h"

#include "console/numbers.h"
#include "console/random.h"

#include <cstddef>

namespace {

// Upper limit first, then the lower one, so a minimum above the maximum wins.
int32_t clampPrice(int32_t price, const FruitInfo& fruit) {
    if (price > fruit.maxPrice) {
        price = fruit.maxPrice;
    }
    if (price < fruit.minPrice) {
        price = fruit.minPrice;
    }
    return price;
}

// A shock ends on the first visit at or past its expiry day.
void settleExpiredShock(HeadlineRow& row, size_t fruit, int32_t day) {
    if (row.expiryDay[fruit] <= day) {
        row.settled[fruit] = 1;
    }
}

} // namespace

int32_t revalueBaghdad(HeadlineGrid& grid, CityTable& cities, const FruitTable& fruits,
                       int32_t worth, int32_t day, const GameState& state) {
    HeadlineRow& shocks = grid[kBaghdad];
    CityMarket& baghdad = cities[kBaghdad];
    const int32_t count = tableCount(state.fruitCount);
    for (int32_t i = 0; i < count; ++i) {
        const auto f = static_cast<size_t>(i);
        settleExpiredShock(shocks, f, day);
        baghdad.stock[f] = randomInt(900, 1000);
        if (shocks.settled[f] == 0) {
            continue; // the headline's price stands and is not part of the worth
        }
        const int32_t k = randomInt(1, 10);
        const int32_t price =
            saturatingAdd(saturatingMultiply(k, 100 / baghdad.stock[f]), fruits[f].basePrice);
        baghdad.price[f] = clampPrice(price, fruits[f]);

        worth = saturatingAdd(worth, saturatingMultiply(baghdad.price[f], baghdad.stock[f]));
        // Clamped after every fruit, not once at the end.
        if (worth < state.minBaghdadPrice) {
            worth = state.minBaghdadPrice;
        }
        if (worth > state.maxBaghdadPrice) {
            worth = state.maxBaghdadPrice;
        }
    }
    return worth;
}

int32_t restockMarket(HeadlineGrid& grid, CityTable& cities, const FruitTable& fruits,
                      const GameState& state, int32_t day, int32_t value) {
    const int32_t city = state.currentCity;
    HeadlineRow& shocks = grid[static_cast<size_t>(city)];
    CityMarket& market = cities[static_cast<size_t>(city)];
    const int32_t count = tableCount(state.fruitCount);
    for (int32_t i = 0; i < count; ++i) {
        const auto f = static_cast<size_t>(i);
        settleExpiredShock(shocks, f, day);
        const int32_t bonusStock = market.availability[f] / 10;

        // Baghdad was just redrawn by revalueBaghdad; it is only counted here.
        if (city != kBaghdad && shocks.settled[f] == 0) {
            int32_t stock = 0;
            do {
                stock = saturatingAdd(randomInt(10, 100), bonusStock);
            } while (stock == 0);
            market.stock[f] = stock;
            continue; // the headline's price stands and is not part of the value
        }
        if (city != kBaghdad && market.availability[f] >= randomInt(0, 100)) {
            int32_t stock = saturatingAdd(randomInt(10, state.maxMarketStock), bonusStock);
            if (stock < 1) {
                stock = 1; // a tiny maxMarketStock must not leave a stock to divide by
            }
            market.stock[f] = stock;
            const int32_t k = randomInt(1, 10);
            const double price = static_cast<double>(k * (100 / stock)) +
                                 fruits[f].basePrice * market.priceFactor[f];
            market.price[f] = clampPrice(truncateToInt32(price), fruits[f]);
        }
        // A failed restock roll keeps the stock and price of the last visit.
        value = saturatingAdd(value, saturatingMultiply(market.price[f], market.stock[f]));
    }
    return value;
}
