/*
 * Runs the airport screen. It shows a headline on a random medium, lists the fares to each listed
 * city and reads a destination. If the player has enough cash, it charges the fare. It then draws
 * safe passage and runs an incident while the player is still in the departing city, and only then
 * moves them.
 */
#include "game/airport.h"

#include "console/console.h"
#include "console/input.h"
#include "console/numbers.h"
#include "console/random.h"
#include "game/headline.h"
#include "game/incident.h"

#include <array>
#include <iostream>

namespace {

// Zibbo's men start meeting the planes after the first week.
constexpr int32_t kLoanSharkGraceDays = 7;

void listDestinations(const GameState& state, const CityTable& cities, const FareTable& fares) {
    std::cout << "Which city will you be flying to? " << std::endl;
    // The editor may set more cities than the world holds; only those that exist are listed.
    const int32_t listed = tableCount(state.cityCount);
    // Cities beyond tableCount of the editor's city count are left off the list, though they can
    // still be chosen below.
    for (int32_t i = 0; i < listed; ++i) {
        std::cout << " <" << i << "> " << cities[static_cast<size_t>(i)].name << "\t\t at "
                  << " $" << fareBetween(state, i, fares) << std::endl;
    }
    std::cout << "Or pick your current city to return" << std::endl;
    std::cout << "You currently have: " << state.cash << "$ " << std::endl;
}

} // namespace

void printHeadlineMedium() {
    constexpr std::array kMedia{"BillBoard",      "Newspaper", "Magazine cover",
                                "Person's Shirt", "Blimp",     "Bus"};
    std::cout << kMedia[static_cast<size_t>(randomInt(0, 5))];
}

void visitAirport(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
                  int32_t day, const FareTable& fares) {
    clearScreen();
    std::cout << "Welcome to the " << cities[static_cast<size_t>(state.currentCity)].name
              << " International Airport" << std::endl
              << std::endl;

    std::cout << " On a ";
    printHeadlineMedium();
    std::cout << " You see a Headline: ";
    // The headline is made from the day's state, so it is written before the fares and the prompt.
    makeHeadline(state, fruits, cities, grid, day);
    std::cout << std::endl;

    listDestinations(state, cities, fares);

    // Every city of the world can be flown to, listed or not.
    const int32_t destination = readInt(0);
    // The check is against the full city total rather than the listed count; an answer out of
    // range spends this turn with no charge and no flight.
    if (destination < 0 || destination >= kCityTotal) {
        std::cout << "Whats wrong with you?? You MUST pick a number between 0 and 9" << std::endl;
        messagePause(state);
        return;
    }

    const int32_t fare = fareBetween(state, destination, fares);
    // Without enough cash, nothing is charged and the player stays in the current city.
    if (state.cash < fare) {
        std::cout << "For attempting to buy a ticket without enough money, you got kicked out of "
                     "the airport"
                  << std::endl;
        messagePause(state);
        return;
    }
    // Saturating, so a fare larger than the cash cannot wrap the balance.
    state.cash = saturatingSubtract(state.cash, fare);

    // The loan shark's men are drawn only while the debt is unpaid and after day 7; on day 7 or
    // earlier there is no such draw.
    drawSafePassage(state, !state.debtPaid && day > kLoanSharkGraceDays);
    // The place is set before runIncident, which reads it to know where the incident happens.
    state.incidentPlace = kIncidentAtAirport;
    runIncident(state, cities);

    // The move comes last, so the incident above ran while currentCity was still the departure
    // city.
    state.currentCity = destination;
}
