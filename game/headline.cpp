#include "game/headline.h"

void makeHeadline(const GameState&, const FruitTable&, CityTable&, HeadlineGrid&, int32_t) {}

void printHeadline(const FruitTable&, const CityTable&, const HeadlineGrid&, const GameState&,
                   int32_t, int32_t) {}
