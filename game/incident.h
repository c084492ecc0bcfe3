// Incidents on the way: hijackings, muggings, lost luggage, and a Wookie's rampages.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

// The caller sets safePassage and incidentPlace first. The city table is needed for the
// Wookie's free buyout of the current market.
void runIncident(GameState& state, CityTable& cities);

// Empties the fruit carried, for the fruits in play.
void clearInventory(GameState& state);
