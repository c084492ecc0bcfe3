#include "game/airport.h"

void visitAirport(GameState&, const FruitTable&, CityTable&, HeadlineGrid&, int32_t,
                  const FareTable&) {}

void printHeadlineMedium() {}
