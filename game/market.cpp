/*
 * Runs one visit to the current city's fruit market. runMarket revalues Baghdad and restocks this
 * city, then loops over the screen and one pass of prompts until the player leaves or, in Baghdad,
 * the finale takes over. A pass reads a mode and then a fruit number, and branches to a trade, the
 * buyout or the cheat passwords. Buying and selling share offer, which handles the confirmation,
 * the swindle warning and a possible fee on refusal. marketValue, the sum of price times stock
 * here, is moved by every trade and by the buyout so the buyout price follows the stock.
 */
#include "game/market.h"

#include "console/console.h"
#include "console/input.h"
#include "console/numbers.h"
#include "console/random.h"
#include "game/market_pricing.h"
#include "story/finale.h"
#include "story/passwords.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

namespace {

// What a pass of the market loop leads to.
enum class Next { pass, leave };

// -1 and -2 work at the mode, fruit and quantity prompts, as the screen promises. 11 and 12 are
// fruit numbers, tested only after the fruit range.
constexpr int32_t kBuy = 1;
constexpr int32_t kSell = 2;
constexpr int32_t kLeave = -1;
constexpr int32_t kRecycle = -2;
constexpr int32_t kBuyoutChoice = 11;
constexpr int32_t kCheatChoice = 12;

// Replies that are not numbers: each is a wrong answer at its prompt, except the
// confirmations, where it declines.
constexpr int32_t kNoMode = 0;        // neither buy nor sell: mugged
constexpr int32_t kNoFruit = 10;      // no such fruit: a lost day
// -3 is used because -1 and -2 already mean leave and recycle; any other negative falls into the
// rip-off branch.
constexpr int32_t kNoQuantity = -3;   // a negative quantity: ripped off
// offer accepts any nonzero number as a yes, while askBuyout accepts only 1, so this 0 declines at
// both.
constexpr int32_t kNoConfirm = 0;     // declined
// At this prompt -1 is no way out: any value below zero fails cheat's range test.
constexpr int32_t kNoCheatFruit = -1; // no such fruit: the cheat fails

// currentCity must be a valid index into cities; it is used as the index as it stands.
CityMarket& marketHere(CityTable& cities, const GameState& state) {
    return cities[static_cast<size_t>(state.currentCity)];
}

// What differs between buying and selling around the shared offer, warning and fee.
struct Terms {
    const char* offered;  // the offer's opening words
    bool showsCash;       // a buyer is reminded of the cash
    const char* swindled; // after the warning, when the player confirmed anyway
    const char* declined;
    int32_t feeOdds; // a fee when randomInt(1, feeOdds) draws 2
    const char* feeWording;
};

constexpr Terms kBuying{"You just offered: $",
                        true,
                        "The dealer sold you no fruit, and took all you money as consulation for "
                        "his time you wasted",
                        "You chose not to buy",
                        4,
                        " in transaction fee"};
constexpr Terms kSelling{"You were just offered: $",
                         false,
                         "The dealer took your fruit, and gave you no money as consulation for "
                         "his time you wasted",
                         "You chose not to sell",
                         3,
                         " transaction fee"};

// The offer and its confirmation. A swindle (more than the cash, or than the fruit carried) is
// hinted at; confirmed anyway, it costs what onSwindle takes and ends the visit. Declined, the
// dealer may still charge a fee.
template <typename Swindle, typename Deal>
Next offer(GameState& state, const Terms& terms, const FruitInfo& fruit, int32_t quantity,
           int32_t amount, bool swindle, Swindle onSwindle, Deal onDeal) {
    // amount is the caller's saturated price times quantity. It is shown here, used for the fee
    // and moved by onDeal.
    std::cout << terms.offered << amount << " for: " << quantity << " " << fruit.name << "s"
              << std::endl;
    if (terms.showsCash) {
        std::cout << "You have: $" << state.cash << std::endl;
    }
    std::cout << "Press <1> to confirm: " << std::endl;
    if (swindle) {
        std::cout << "HINT: The dealers here don't like swindlers!";
    }
    // Any nonzero number confirms; a reply that is not a number reads as 0 and declines.
    if (readInt(kNoConfirm) != 0) {
        if (swindle) {
            std::cout << "YOU WERE WARNED!" << std::endl;
            std::cout << terms.swindled;
            // A confirmed swindle ends the visit: Next::leave makes runMarket return to the city.
            onSwindle();
            messagePause(state);
            return Next::leave;
        }
        onDeal();
        return Next::pass;
    }
    std::cout << terms.declined << std::endl;
    if (swindle) {
        std::cout << "good choice!" << std::endl;
        messagePause(state);
    }
    // Reached on every refusal, warned or not. With amount 100 and cash 50 the fee is $5 and cash
    // becomes 45. A fee above the cash leaves 0, not a debt.
    if (randomInt(1, terms.feeOdds) == 2) {
        std::cout << "But you were charged a $" << formatDouble(amount * 0.05) << terms.feeWording
                  << std::endl;
        messagePause(state);
        // The 5 % fee is taken from the cash in double precision, then truncated.
        state.cash = std::max(truncateToInt32(static_cast<double>(state.cash) - amount * 0.05), 0);
    }
    return Next::pass;
}

Next buy(GameState& state, const FruitInfo& fruit, CityMarket& market, size_t f, int32_t quantity,
         int32_t& marketValue) {
    // With price 20, quantity 5 and cash 150, amount is 100, which is no swindle. Confirming
    // leaves cash 50, adds 5 to the inventory, takes 5 from the stock and lowers marketValue by
    // 100, the value of the fruit taken.
    const int32_t amount = saturatingMultiply(market.price[f], quantity);
    return offer(
        state, kBuying, fruit, quantity, amount, amount > state.cash, [&] { state.cash = 0; },
        [&] {
            std::cout << "You just bought " << quantity << " " << fruit.name << "s"
                      << " for: $" << amount << std::endl;
            state.cash = saturatingSubtract(state.cash, amount);
            std::cout << "You have: $" << state.cash << std::endl;
            messagePause(state);
            state.inventory[f] = saturatingAdd(state.inventory[f], quantity);
            market.stock[f] = saturatingSubtract(market.stock[f], quantity);
            marketValue = saturatingSubtract(marketValue, amount);
        });
}

Next sell(GameState& state, const FruitInfo& fruit, CityMarket& market, size_t f, int32_t quantity,
          int32_t& marketValue) {
    // Selling more than is carried is the swindle here. Confirmed anyway, quantity is still taken
    // from the inventory and nothing is paid.
    const int32_t amount = saturatingMultiply(market.price[f], quantity);
    return offer(
        state, kSelling, fruit, quantity, amount, state.inventory[f] < quantity,
        [&] { state.inventory[f] = saturatingSubtract(state.inventory[f], quantity); },
        [&] {
            // Unlike buy, a sale prints no receipt and has no pause; the next screen shows the new
            // cash.
            state.cash = saturatingAdd(state.cash, amount);
            state.inventory[f] = saturatingSubtract(state.inventory[f], quantity);
            market.stock[f] = saturatingAdd(market.stock[f], quantity);
            marketValue = saturatingAdd(marketValue, amount);
        });
}

// Reads the quantity for a mode and fruit already checked. A negative quantity, including the
// non-number default -3, costs half the cash, and so does buying more than the stock. Selling more
// than is carried goes on to sell's swindle warning instead. A quantity of 0 goes through as an
// offer of $0.
Next trade(GameState& state, const FruitTable& fruits, CityTable& cities, int32_t mode, size_t f,
           int32_t& marketValue) {
    CityMarket& market = marketHere(cities, state);
    std::cout << "How many?";
    const int32_t quantity = readInt(kNoQuantity);
    if (quantity == kLeave) {
        return Next::leave;
    }
    if (quantity == kRecycle) {
        return Next::pass;
    }
    if (quantity < 0 || (mode == kBuy && quantity > market.stock[f])) {
        std::cout << "For trying to rip off the dealer, he beat you senseless, and took a lot of "
                     "your money"
                  << std::endl;
        std::cout << "Maybe someday you'll learn to type!" << std::endl;
        state.cash = scaleMoney(state.cash, 0.5);
        messagePause(state);
        return Next::pass;
    }
    clearScreen();
    if (mode == kBuy) {
        return buy(state, fruits[f], market, f, quantity, marketValue);
    }
    return sell(state, fruits[f], market, f, quantity, marketValue);
}

// Only an exact 1 buys; a reply that is not a number reads as 0 and declines at no cost.
void askBuyout(GameState& state, CityTable& cities, int32_t& marketValue) {
    std::cout << "\tAre you sure that you want to buy out this market (<1> yes?" << std::endl;
    if (readInt(kNoConfirm) == 1) {
        buyOutMarket(state, cities, marketValue);
    }
}

// Both the cash and the cheat flag are lost, so every later password fails in cheat until cheats
// are enabled again in the options.
void failedCheat(GameState& state) {
    std::cout << "cause you can't type, but you expect to cheat, you lose all your money!!"
              << std::endl;
    state.cash = 0;
    std::cout << "and the ability to cheat!!" << std::endl;
    messagePause(state);
    state.cheatsEnabled = false;
}

// The password is read before cheatsEnabled is checked. A disabled cheat therefore looks just like
// a wrong word: both end in failedCheat.
void cheat(GameState& state, CityTable& cities) {
    std::cout << "PASSWORD:" << std::endl;
    boundstring word;
    readAnswerWord(word);
    clearScreen();
    // With cheats off even the right word is a wrong one.
    const bool enabled = state.cheatsEnabled;
    if (enabled && word == kPricesPassword.word) {
        std::cout << "Which fruit?";
        // The fruit is checked against kFruitTotal, the table's size, not against the fruit count
        // in play.
        const int32_t g = readInt(kNoCheatFruit);
        if (g < 0 || g >= kFruitTotal) {
            failedCheat(state);
            return;
        }
        CityMarket& market = marketHere(cities, state);
        const auto f = static_cast<size_t>(g);
        std::cout << "How many?";
        // The current stock and price are the defaults, so a reply that is not a number leaves
        // each as it was.
        market.stock[f] = readInt(market.stock[f]);
        std::cout << "New price:";
        market.price[f] = readInt(market.price[f]);
        std::cout << "Thank you for cheating" << std::endl;
        messagePause(state);
    } else if (enabled && word == kCashPassword.word) {
        std::cout << "How much cash do you want to find?";
        // The default is 0, so a reply that is not a number finds nothing; a negative entry lowers
        // the cash.
        const int32_t found = readInt(0);
        std::cout << "You just found $" << found << std::endl;
        state.cash = saturatingAdd(state.cash, found);
        messagePause(state);
    } else if (enabled && word == kWookiePassword.word) {
        std::cout << "You've just adopted a faithful wookie. He'll protect and serve you well"
                  << std::endl;
        state.hasBodyguards = true;
        state.hasWookie = true;
        messagePause(state);
    } else {
        failedCheat(state);
    }
}

// Lists only the fruits carried, numbered by their table index so the number matches what the
// fruit prompt expects.
void showInventory(const GameState& state, const FruitTable& fruits) {
    std::cout << "\t\t Your Inventory" << std::endl;
    const int32_t count = tableCount(state.fruitCount);
    for (int32_t i = 0; i < count; ++i) {
        const auto f = static_cast<size_t>(i);
        if (state.inventory[f] > 0) {
            std::cout << i << ".) " << fruits[f].name << " " << state.inventory[f] << std::endl;
        }
    }
}

// day is the caller's reference, so the lost day counts for the whole game, and the days left drop
// by one on the next redraw.
void loseADay(const GameState& state, int32_t& day) {
    std::cout << "fool. you're losing a day cause you can't count!!" << std::endl;
    messagePause(state);
    day = saturatingAdd(day, 1);
}

// One pass after the screen: the mode, the fruit and what follows from them.
Next marketPass(GameState& state, const FruitTable& fruits, CityTable& cities, int32_t& day,
                int32_t& marketValue) {
    // Anything but 1, 2, -1 or -2 is a mugging that leaves three quarters of the cash. That
    // includes a reply that is not a number, which reads as 0.
    std::cout << "Do you wish to <1> buy or <2> sell fruit?" << std::endl;
    const int32_t mode = readInt(kNoMode);
    if (mode != kLeave && mode != kRecycle && mode != kBuy && mode != kSell) {
        std::cout << "You were mugged cause you looked dumb enough to not enter 1, or 2"
                  << std::endl;
        messagePause(state);
        state.cash = scaleMoney(state.cash, 0.75);
        return Next::pass;
    }
    if (mode == kRecycle) {
        return Next::pass;
    }
    if (mode == kLeave) {
        return Next::leave;
    }
    if (mode == kSell) {
        showInventory(state, fruits);
    }

    std::cout << "Which fruit? " << std::endl;
    // The tests run in order: recycle, leave, a fruit index, 11, 12. Anything left costs a day,
    // including the non-number default 10 when it is not a fruit index.
    const int32_t fruit = readInt(kNoFruit);
    if (fruit == kRecycle) {
        return Next::pass;
    }
    if (fruit == kLeave) {
        return Next::leave;
    }
    if (fruit >= 0 && fruit < kFruitTotal) {
        return trade(state, fruits, cities, mode, static_cast<size_t>(fruit), marketValue);
    }
    if (fruit == kBuyoutChoice) {
        askBuyout(state, cities, marketValue);
        return Next::pass;
    }
    if (fruit == kCheatChoice) {
        cheat(state, cities);
        return Next::pass;
    }
    loseADay(state, day);
    return Next::pass;
}

} // namespace

// Baghdad is revalued from a worth of 0 on each visit to any city, and its worth is stored in the
// table as well as passed to the screen. The current city is then restocked, and its value becomes
// the starting marketValue.
void runMarket(GameState& state, const FruitTable& fruits, CityTable& cities, HeadlineGrid& grid,
               int32_t& day) {
    const int32_t baghdadWorth = revalueBaghdad(grid, cities, fruits, 0, day, state);
    cities[kBaghdad].worth = baghdadWorth;
    int32_t marketValue = restockMarket(grid, cities, fruits, state, day, 0);

    while (true) {
        clearScreen();
        showMarketScreen(cities, fruits, state, day, baghdadWorth, marketValue);
        if (state.currentCity == kBaghdad) {
            runFinale(state, cities, day); // ends this game; never returns
        }
        if (marketPass(state, fruits, cities, day, marketValue) == Next::leave) {
            return;
        }
    }
}

void showMarketScreen(const CityTable& cities, const FruitTable& fruits, const GameState& state,
                      int32_t day, int32_t baghdadWorth, int32_t marketValue) {
    const CityMarket& market = cities[static_cast<size_t>(state.currentCity)];
    // The market has always counted down from thirty, whatever the game's length.
    std::cout << "\t\t***--- " << market.name << " fruit market ---***\t\t"
              << saturatingSubtract(30, day) << " days left" << std::endl;
    std::cout << "\tHere's where you can buy and sell the finast fruits" << std::endl;
    std::cout << "Baghdad is worth: " << baghdadWorth << "\t\t\t"
              << "You have: $" << state.cash << std::endl
              << std::endl;
    std::cout << "Press <-1> to exit to the city, <-2> to re-cycle at any time" << std::endl;
    std::cout << std::endl << "Fruit\t\t\t \tValue \t\t    Amount" << std::endl;
    const int32_t count = tableCount(state.fruitCount);
    for (int32_t i = 0; i < count; ++i) {
        const auto f = static_cast<size_t>(i);
        // Fruits with no stock are left off the list. They can still be chosen by number, and
        // buying any positive quantity of one then counts as a rip-off.
        if (market.stock[f] > 0) {
            std::cout << " " << i << ".) " << fruits[f].name << "\t\t\t$" << market.price[f]
                      << "\t\t\t" << market.stock[f] << std::endl;
        }
    }
    // With marketValue 0, as after a buyout, the line shows for any cash that is not negative.
    if (state.cash >= marketValue) {
        std::cout << " 11.) For $" << marketValue << " you can buy out the market in this city"
                  << std::endl;
    }
}

// Moves each fruit in play from the stock to the inventory and zeroes marketValue, so a second
// buyout here costs nothing. The bonus of 10000 to 100000 is paid whether the market was charged
// or not.
void buyOutMarket(GameState& state, CityTable& cities, int32_t& marketValue) {
    CityMarket& market = marketHere(cities, state);
    if (state.chargeForBuyout) {
        // Fruit number 11 is accepted even when the line is not offered: the player may
        // go into debt for a market.
        state.cash = saturatingSubtract(state.cash, marketValue);
    }
    const int32_t count = tableCount(state.fruitCount);
    for (int32_t i = 0; i < count; ++i) {
        const auto f = static_cast<size_t>(i);
        state.inventory[f] = saturatingAdd(state.inventory[f], market.stock[f]);
        market.stock[f] = 0;
    }
    marketValue = 0;
    std::cout << "You've Just bought the " << market.name << " fruit Market" << std::endl;
    const int32_t bonus = randomInt(10000, 100000);
    std::cout << "As an investors bonus, you just received: $ " << bonus << " in bonuses"
              << std::endl;
    state.cash = saturatingAdd(state.cash, bonus);
    messagePause(state);
}
