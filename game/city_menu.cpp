/*
 * Runs the game's days, with one city menu of turns per day, and passes the last day played to the
 * finale. Each turn draws the menu for the current city and reads one answer. It then sends the
 * player to the airport, the market, the booth, the bodyguards or the loan shark. In Baghdad it
 * offers the guard payoff instead of the airport. Several screens take the day by reference and
 * may move it forward in the middle of a day's turns, and the loop honours that.
 */
#include "game/city_menu.h"

#include "console/console.h"
#include "console/input.h"
#include "console/numbers.h"
#include "console/random.h"
#include "game/airport.h"
#include "game/incident.h"
#include "game/info_booth.h"
#include "game/market.h"
#include "game/services.h"
#include "story/finale.h"

#include <array>
#include <iostream>
#include <limits>

namespace {

// Takes a quarter of the cash; for example 1000 shows $250 and leaves 750. The remainder is
// truncated to an int32. The player then goes to the HQ city and loses a day.
void guardPayoff(GameState& state, CityTable& cities, int32_t& day) {
    std::cout << "You paid the gaurd: $" << formatDouble(state.cash * 0.25) << std::endl;
    state.cash = truncateToInt32(state.cash - state.cash * 0.25);
    messagePause(state);
    // Safe passage is cleared before the incident, so the incident runs without it.
    state.safePassage = false;
    runIncident(state, cities);
    state.currentCity = kChiquitaHq;
    day = saturatingAdd(day, 1);
}

void marketVisit(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
                 int32_t& day) {
    // The place is set before the draw and the incident, both of which depend on where they
    // happen.
    state.incidentPlace = kIncidentAtMarket;
    drawSafePassage(state, !state.debtPaid); // the loan shark's men wait at every market
    runIncident(state, cities);
    runMarket(state, fruits, cities, grid, day);
}

// Any answer that is not an offered option costs a day, and this may shorten the game in the
// middle of a day's turns.
void lostDay(const GameState& state, int32_t& day) {
    std::cout << " Whats so hard about entering 1, 2, or 3?" << std::endl;
    std::cout << " Because I have to program this extra nonsense, you lose a day!" << std::endl;
    day = saturatingAdd(day, 1);
    messagePause(state);
}

// Bodyguards are offered only in Kabul and only until they are hired; the menu line and the answer
// check both use this.
bool bodyguardsOffered(const GameState& state) {
    return state.currentCity == kKabul && !state.hasBodyguards;
}

} // namespace

void seasonWord() {
    constexpr std::array kSeasons{"winter", "spring", "summer", "fall"};
    // Subtracting one maps the draw of 1 to 4 onto indexes 0 to 3 of the four seasons.
    std::cout << kSeasons[static_cast<size_t>(randomInt(1, 4) - 1)];
}

void cityMenu(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
              int32_t& day, const FareTable& fares) {
    for (int32_t turn = 0; turn < state.turnsPerDay; ++turn) {
        clearScreen();
        const bool outsideBaghdad = state.currentCity != kBaghdad;
        std::cout << "You're currently in: " << cities[static_cast<size_t>(state.currentCity)].name
                  << "\t\t\t\t" << saturatingSubtract(state.daysInGame, day) << " days left"
                  << std::endl;
        if (!outsideBaghdad) {
            std::cout << "\t\tYou'd Better Have The Money!!!" << std::endl;
            std::cout << "\t\t  or else you're in deep!!!" << std::endl;
        }
        std::cout << std::endl;
        std::cout << "Where would you like to go? " << std::endl;
        if (outsideBaghdad) {
            std::cout << "\t <1> Airport " << std::endl;
        } else {
            std::cout << "\t <1> Pay that huge guard off and escape back to The States"
                      << std::endl;
        }
        std::cout << "\t <2> Fruit Market" << std::endl;
        std::cout << "\t <3> Information Both" << std::endl;
        if (bodyguardsOffered(state)) {
            std::cout << "\t <4> Hire a Bodygaurd Squad" << std::endl;
        }
        if (!state.debtPaid) {
            std::cout << "\t <5> Visit Zibbo's ";
            seasonWord();
            std::cout << " home" << std::endl;
        }

        boundstring answer;
        readAnswerWord(answer);
        // The meaning of 1 depends on the city: it is the airport outside Baghdad and the guard
        // payoff inside.
        if (answer == "1" && outsideBaghdad) {
            visitAirport(state, fruits, cities, grid, day, fares);
        } else if (answer == "1") {
            guardPayoff(state, cities, day);
        } else if (answer == "2") {
            marketVisit(state, fruits, cities, grid, day);
        } else if (answer == "3") {
            infoBooth(state);
        } else if (answer == "4" && bodyguardsOffered(state)) {
            hireBodyguards(state);
        } else if (answer == "5" && !state.debtPaid) {
            visitLoanShark(state);
        } else {
            lostDay(state, day);
        }
    }
}

void dayLoop(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
             const FareTable& fares) {
    int32_t day = 0;
    // The bound is inclusive, so days 0 through daysInGame are played unless the menu moves the
    // day.
    while (day <= state.daysInGame) {
        if (state.turnsPerDay <= 0) {
            // Days without turns change nothing; let them pass at once rather than one
            // empty screen at a time, however many days are set.
            break;
        }
        clearScreen();
        cityMenu(state, fruits, cities, grid, day, fares);
        // This stops at the largest int32 so that the increment below cannot overflow.
        if (day == std::numeric_limits<int32_t>::max()) {
            break;
        }
        ++day;
    }
    // The loop leaves day one past the last day played; for example, with 30 days set it exits at
    // 31 and the finale gets 30. If there are no turns, it breaks at 0 and passes 0.
    runFinale(state, cities, day > 0 ? day - 1 : day); // the last day played
}
