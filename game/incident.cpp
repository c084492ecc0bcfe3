#include "game/incident.h"

void runIncident(GameState&, CityTable&) {}

void clearInventory(GameState&) {}
