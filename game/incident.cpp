/*
 * Plays out the incident of a trip. runIncident draws a roll from 1 to 6 and an amount found, then
 * checks state.safePassage, which drawSafePassage sets. Otherwise it sends the roll to the airport
 * or market handlers according to state.incidentPlace and the protection the player holds. Each
 * handler writes its story and waits through messagePause, and only then changes cash, the
 * inventory or, through buyOutMarket, the market. Gains go through saturatingAdd so cash stays in
 * int32_t range, while most losses set cash to kWalletMoney rather than subtracting.
 */
#include "game/incident.h"

#include "console/console.h"
#include "console/numbers.h"
#include "console/random.h"
#include "game/market.h"

#include <cstddef>
#include <iostream>

namespace {

constexpr int32_t kWalletMoney = 500; // what is left in the wallet after a robbery

// Who fights for the player: the Wookie outranks the bodyguards.
boundstring protectorWord(const GameState& state) {
    // Empty when neither is held; the Wookie check runs second, so it replaces the bodyguards'
    // word when both are held.
    boundstring word;
    if (state.hasBodyguards) {
        word = "Bodygaurds";
    }
    if (state.hasWookie) {
        word = "Wookie";
    }
    return word;
}

// Reached only with bodyguards, so every roll adds found to cash. Roll 6, and any value outside 1
// to 5, takes the default story. finder and ending start as the default pieces of the closing line
// and are changed per roll so that the line matches its story.
void protectedAtAirport(GameState& state, int32_t roll, int32_t found, const boundstring& word) {
    const char* finder = "He found $";
    const char* ending = " on the punk.";
    switch (roll) {
    case 1:
        std::cout << "Your plane was hijacked, but your " << word << " wasted them!" << std::endl;
        ending = " on the thugs.";
        break;
    case 2:
        std::cout << "Your plane was hijacked, but your  " << word << "  wasted them!" << std::endl;
        ending = " on the thugs.";
        break;
    case 3:
        std::cout << "Your plane was about to be shot down, but your  " << word
                  << "  86ed the missle           controller!" << std::endl;
        break;
    case 4:
        std::cout << "You were about about to be mugged going into the terminal, but your " << word
                  << " beat     the loser senseless!" << std::endl;
        break;
    case 5:
        std::cout << "You were about about to be mugged going into the terminal, but your  " << word
                  << "  beat         the loser senseless!" << std::endl;
        finder = "They found $";
        break;
    default:
        std::cout << "Your luggage was lost, but your  " << word
                  << "  found it, and            mugged the guy that took it!" << std::endl;
        ending = " on the fruit.";
        break;
    }
    std::cout << finder << found << ending << std::endl;
    messagePause(state);
    state.cash = saturatingAdd(state.cash, found);
}

// Each roll sets which of cash and fruit are lost: rolls 1 and 5 take the cash, 2 and 4 the fruit,
// and 3 and the default take both. Cash becomes kWalletMoney whatever it held before.
void unprotectedAtAirport(GameState& state, int32_t roll) {
    bool loseCash = false;
    bool loseFruit = false;
    switch (roll) {
    case 1:
        std::cout << "Your plane was hijacked, and your bag of cash was the first thing off the "
                     "plane"
                  << std::endl;
        std::cout << "Fortunately your wallet wasn't found!" << std::endl;
        loseCash = true;
        break;
    case 2:
        std::cout << "Your plane was hijacked, and your crate of fruit was the first thing off    "
                     "                  the plane"
                  << std::endl;
        std::cout << "Fortunately your cash wasn't found!" << std::endl;
        loseFruit = true;
        break;
    case 3:
        std::cout << "Your plane was shot down, and everything you had was lost to the sea!"
                  << std::endl;
        std::cout << "Fortunately your wallet stayed in your pocket!" << std::endl;
        loseCash = true;
        loseFruit = true;
        break;
    case 4:
        std::cout << "You were mugged going into the terminal, and your fruit was lifed!"
                  << std::endl;
        loseFruit = true;
        break;
    case 5:
        std::cout << "You were mugged going into the terminal, and your cash bag was lifed!"
                  << std::endl;
        std::cout << "Fortunately your wallet wasn't found!" << std::endl;
        loseCash = true;
        break;
    default:
        std::cout << "Your baggage was LOST!" << std::endl;
        std::cout << "Fortunately your wallet was in your pocket!" << std::endl;
        loseCash = true;
        loseFruit = true;
        break;
    }
    // State changes only after the pause, once the story is on screen.
    messagePause(state);
    if (loseCash) {
        state.cash = kWalletMoney;
    }
    if (loseFruit) {
        clearInventory(state);
    }
}

void wookieRampage() {
    std::cout << "Your wookie went on a rampage, and ate a small crowd of people!" << std::endl;
}

// buyOutMarket reads chargeForBuyout, so the flag is cleared only around this one call. Afterwards
// it is set to true, not to whatever it held before. exclaim only adds the "!" that ends roll 4's
// story.
void wookieGetsTheMarket(GameState& state, CityTable& cities, bool exclaim) {
    std::cout << "Your wookie was insulted by the market's dealer, and grabbed him by the throat!"
              << std::endl;
    std::cout << "The dealer said he'd give you the market if you let him breath again"
              << (exclaim ? "!" : "") << std::endl;
    std::cout << std::endl;
    messagePause(state);
    // The dealer hands the market over: no charge, and the value passed is thrown away.
    state.chargeForBuyout = false;
    int32_t scratch = 0;
    buyOutMarket(state, cities, scratch);
    state.chargeForBuyout = true;
}

void atMarket(GameState& state, CityTable& cities, int32_t roll, int32_t found,
              const boundstring& word) {
    // Roll 1 is the only market roll that checks for bodyguards; without them, cash drops to
    // kWalletMoney. Rolls 2 to 6 need the Wookie, and without one each of them ends with the lucky
    // line and no change.
    if (roll == 1) {
        if (state.hasBodyguards) {
            std::cout << "You were about about to be assulted walking around the market, but your  "
                      << word << "  beat the loser senseless!" << std::endl;
            std::cout << "He found $" << found << " on the punk." << std::endl;
            messagePause(state);
            state.cash = saturatingAdd(state.cash, found);
        } else {
            std::cout << "You were assulted going into market, and your cash bag was lifed!"
                      << std::endl;
            std::cout << "Fortunately your wallet wasn't found!" << std::endl;
            messagePause(state);
            state.cash = kWalletMoney;
        }
        return;
    }
    if (!state.hasWookie) {
        std::cout << "You're lucky.. the bad guys got CAUGHT up and didn't get to get you"
                  << std::endl;
        messagePause(state);
        return;
    }
    switch (roll) {
    case 2:
        wookieRampage();
        std::cout << "He gave you the contents of their wallets! $" << found << std::endl;
        messagePause(state);
        state.cash = saturatingAdd(state.cash, found);
        break;
    case 3:
        wookieRampage();
        std::cout << "He gave you the contents of their wallets! $" << found << std::endl;
        std::cout << "But the police shot him. Now you have to pay his medical bill" << std::endl;
        messagePause(state);
        // The wallets are shown, never handed over; only the quarter bill is paid.
        state.cash = truncateToInt32(static_cast<double>(state.cash) - found * 0.25);
        break;
    case 4:
        wookieGetsTheMarket(state, cities, true);
        break;
    default:
        wookieGetsTheMarket(state, cities, false);
        break;
    }
}

} // namespace

void runIncident(GameState& state, CityTable& cities) {
    std::cout << std::endl << std::endl;
    // Both numbers are drawn on every call, safe or not, so the sequence never depends on luck.
    const int32_t roll = randomInt(1, 6);
    const int32_t found = randomInt(0, scaleMoney(state.cash, 0.5));
    const boundstring word = protectorWord(state);

    // Safe passage outranks everything else: the roll goes unused and nothing in the state
    // changes.
    if (state.safePassage) {
        std::cout << "You got to your destination SAFELY" << std::endl;
        messagePause(state);
        return;
    }
    if (state.incidentPlace == kIncidentAtAirport) {
        if (state.hasBodyguards) {
            protectedAtAirport(state, roll, found, word);
        } else {
            unprotectedAtAirport(state, roll);
        }
        return;
    }
    atMarket(state, cities, roll, found, word);
}

void drawSafePassage(GameState& state, bool denied) {
    // Only a draw of 0 means trouble, so a larger badEventOdds leaves more values that pass
    // safely. The draw happens even when passage is denied, which keeps the random sequence the
    // same.
    state.safePassage = randomInt(0, state.badEventOdds) != 0;
    if (denied) {
        state.safePassage = false;
    }
}

void clearInventory(GameState& state) {
    // Only the first tableCount(state.fruitCount) slots are cleared, and slots past that count are
    // not touched.
    const int32_t count = tableCount(state.fruitCount);
    for (int32_t i = 0; i < count; ++i) {
        state.inventory[static_cast<size_t>(i)] = 0;
    }
}
