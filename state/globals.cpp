// Defined in creation order (fruits, cities, the game record), so they are destroyed in
// the reverse order at exit.
#include "state/globals.h"

FruitTable fruitTable;
CityTable cityTable;
GameState gameState;
HeadlineGrid headlineGrid;
