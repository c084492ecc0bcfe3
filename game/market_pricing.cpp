#include "game/market_pricing.h"

int32_t revalueBaghdad(HeadlineGrid&, CityTable&, const FruitTable&, int32_t worth, int32_t,
                       const GameState&) {
    return worth;
}

int32_t restockMarket(HeadlineGrid&, CityTable&, const FruitTable&, const GameState&, int32_t,
                      int32_t value) {
    return value;
}
