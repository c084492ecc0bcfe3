// Incidents on the way: hijackings, muggings, lost luggage, and a Wookie's rampages.
#pragma once

#include "state/game_state.h"
#include "state/world.h"

// Draws the next incident check's safe passage: one chance in badEventOdds + 1 of an incident,
// or certainly one when denied.
void drawSafePassage(GameState& state, bool denied);

// The caller sets safePassage and incidentPlace first. The city table is needed for the
// Wookie's free buyout of the current market.
void runIncident(GameState& state, CityTable& cities);

// Empties the fruit carried, for the fruits in play.
void clearInventory(GameState& state);
