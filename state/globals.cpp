// Defined in creation order (the fruit table and the city table inside World, then the game
// record), so they are destroyed in the reverse order at exit.
#include "state/globals.h"

World world;
GameState gameState;
