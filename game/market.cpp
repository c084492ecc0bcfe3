#include "game/market.h"

void runMarket(GameState&, const FruitTable&, CityTable&, HeadlineGrid&, int32_t&) {}

void showMarketScreen(const CityTable&, const FruitTable&, const GameState&, int32_t, int32_t,
                      int32_t) {}

void buyOutMarket(GameState&, CityTable&, int32_t&) {}
