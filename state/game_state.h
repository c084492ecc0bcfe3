// The one record of settings and player state that every screen reads and writes.
#pragma once

#include "headers/boundstring.h"

#include <array>
#include <cstdint>

constexpr int32_t kFruitTotal = 10; // rows of the fruit table, entries of the inventory
constexpr int32_t kCityTotal = 10;  // rows of the city table and the headline grid

// Where the next incident happens (incidentPlace).
constexpr int32_t kIncidentAtAirport = 1; // at the airport or on the flight
constexpr int32_t kIncidentAtMarket = 2;

struct GameState {
    // Settings: reset by initDefaults at every new game, changed in the options editor.
    double messageDelaySeconds = 0.0;
    int32_t daysInGame = 0;
    int32_t turnsPerDay = 0;
    int32_t badEventOdds = 0; // an incident when randomInt(0, badEventOdds) draws 0
    int32_t fruitCount = 0;
    int32_t cityCount = 0;
    int32_t maxFruitPrice = 0;
    int32_t minFruitPrice = 0;
    int32_t maxBaghdadPrice = 0;
    int32_t minBaghdadPrice = 0;
    int32_t ticketBasePrice = 0;
    int32_t bodyguardCost = 0;
    bool chargeForBuyout = false; // off only while an incident hands over a market for free
    int32_t maxMarketStock = 0;

    // The player.
    boundstring playerName;
    int32_t incidentPlace = 0; // kIncidentAtAirport or kIncidentAtMarket
    int32_t currentCity = 0;   // 0 is Baghdad
    int32_t cash = 0;
    std::array<int32_t, kFruitTotal> inventory{};
    bool cheatsEnabled = false;
    bool safePassage = false;
    bool hasBodyguards = false;
    bool hasWookie = false;
    bool debtPaid = false;
};

// The options editor stores any count; wherever a count indexes the ten-row tables it is
// used bounded to 1..10.
int32_t tableCount(int32_t count);

// Writes the thirteen settings; leaves cheats, the buyout charge and the player alone.
void initDefaults(GameState& state);

// The player's starting values, which every new game writes: Chiquita HQ, 10000 in cash, the
// loan unpaid, buyouts charged, no Wookie.
void setStartingValues(GameState& state);

// The message pause: the whole seconds of messageDelaySeconds, so 2.7 waits two seconds and
// anything below one not at all.
void messagePause(const GameState& state);
