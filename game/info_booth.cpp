/*
 * Runs the information booth, a menu loop that replays the intro, shows the help, the cheating
 * hint and the credits, opens the options editor or ends the program. The editor is driven by
 * kOptions. Each row pairs a menu label with an OptionKind, and plain integer settings also carry
 * a pointer to the GameState field they edit. Showing, prefilling and storing a value all switch
 * on that kind. A reply that is not a number comes back from the readers as a chosen default,
 * which means either a wrong choice or keeping the current value.
 */
#include "game/info_booth.h"

#include "console/console.h"
#include "console/exit.h"
#include "console/input.h"
#include "console/journal.h"
#include "console/numbers.h"
#include "story/banner.h"
#include "story/finale.h"
#include "story/passwords.h"

#include <array>
#include <cstdint>
#include <iostream>

namespace {

// How an option is shown and what an edit stores.
enum class OptionKind {
    delay,  // the message delay, as entered
    whole,  // a count or price, truncated toward zero
    odds,   // entered as "1 out of N", stored as N - 1
    cheats, // any nonzero value enables
    restore // no value: every default again
};

// A row of the editor. field is read only for the whole and odds kinds, and every such row in
// kOptions sets it; delay and cheats use their own GameState members, so their field is nullptr.
struct Option {
    const char* label;
    OptionKind kind;
    int32_t GameState::*field;
};

// The editor's lines, in menu order: option k is row k - 1.
const std::array<Option, 15> kOptions = {{
    {"<1> # of Seconds after a text message: . ", OptionKind::delay, nullptr},
    {"<2> # of Days in the game: ............. ", OptionKind::whole, &GameState::daysInGame},
    {"<3> # of Turns per day: ................ ", OptionKind::whole, &GameState::turnsPerDay},
    {"<4> # of Cities: ....................... ", OptionKind::whole, &GameState::cityCount},
    {"<5> # of Fruits: ....................... ", OptionKind::whole, &GameState::fruitCount},
    {"<6> Base price of a ticket: ........... $", OptionKind::whole, &GameState::ticketBasePrice},
    {"<7> Cost of bodygaurds: ............... $", OptionKind::whole, &GameState::bodyguardCost},
    {"<8> Odds of a bad event:.......1 out of: ", OptionKind::odds, &GameState::badEventOdds},
    {"<9> Max fruit price: .................. $", OptionKind::whole, &GameState::maxFruitPrice},
    {"<10> Min fruit price: ................. $", OptionKind::whole, &GameState::minFruitPrice},
    {"<11> Max Baghdad price: ............... $", OptionKind::whole, &GameState::maxBaghdadPrice},
    {"<12> Min Baghdad price: ............... $", OptionKind::whole, &GameState::minBaghdadPrice},
    {"<13> Ability to cheat (1= yes) ......... ", OptionKind::cheats, nullptr},
    {"<14> Max number of fruits in a market .. ", OptionKind::whole, &GameState::maxMarketStock},
    {"<15> Restore defalts                     ", OptionKind::restore, nullptr},
}};

// Odds are printed as stored, one less than entered: entering 10 at "1 out of" stores 9, and the
// menu then shows 9.
void showOptionLine(const GameState& state, const Option& option) {
    std::cout << option.label;
    switch (option.kind) {
    case OptionKind::delay:
        std::cout << formatDouble(state.messageDelaySeconds);
        break;
    case OptionKind::whole:
    case OptionKind::odds:
        std::cout << state.*option.field; // the odds as stored
        break;
    case OptionKind::cheats:
        std::cout << (state.cheatsEnabled ? 1 : 0);
        break;
    case OptionKind::restore:
        break;
    }
    std::cout << std::endl;
}

// Redrawn on every pass of editOptions, so an edit or a restore is visible on the next screen.
void showOptionsMenu(const GameState& state) {
    clearScreen();
    std::cout << "\t\t OPTIONS" << std::endl;
    std::cout << "Warning: MOST options are password pretected" << std::endl;
    std::cout << "         And are not checked for bad data; you can mess up the game big time!"
              << std::endl;
    std::cout << std::endl;
    std::cout << "<0> Exit" << std::endl;
    for (const Option& option : kOptions) {
        showOptionLine(state, option);
    }
    std::cout << "Which would you like to edit? " << std::endl;
}

// The value the option would show as an entry, so that a reply that is not a number stores
// what is already there.
double currentEntry(const GameState& state, const Option& option) {
    // Odds are turned back into what the player types: a stored 9 gives 10, which editOption
    // stores as 9 again. Restore has no value and falls through to 0.
    switch (option.kind) {
    case OptionKind::delay:
        return state.messageDelaySeconds;
    case OptionKind::whole:
        return state.*option.field;
    case OptionKind::odds:
        return static_cast<double>(state.*option.field) + 1.0;
    case OptionKind::cheats:
        return state.cheatsEnabled ? 1.0 : 0.0;
    case OptionKind::restore:
        break;
    }
    return 0.0;
}

// The default handed to readDouble is the current entry, so a reply that is not a number stores
// the same value again. A whole entry of 30.7 stores 30, and -2.5 stores -2. Nothing checks the
// range, as the menu warns.
void editOption(GameState& state, const Option& option) {
    std::cout << "Input a new value: ";
    const double value = readDouble(currentEntry(state, option));
    switch (option.kind) {
    case OptionKind::delay:
        state.messageDelaySeconds = value;
        break;
    case OptionKind::whole:
        state.*option.field = truncateToInt32(value);
        break;
    case OptionKind::odds:
        // Entering 1 stores 0, and entering 10 stores 9.
        state.*option.field = truncateToInt32(value - 1.0);
        break;
    case OptionKind::cheats:
        // Only an exact zero disables; 0.5 enables.
        state.cheatsEnabled = value != 0.0;
        break;
    case OptionKind::restore:
        break;
    }
}

// Ends on a keypress rather than on the timed messagePause the other screens use.
void showHelp() {
    std::cout << "The point of this game is to make enough money to buy everything in the Baghdad"
              << std::endl;
    std::cout << "\tFruit market. You can accomplish this buy buying and selling the fruits"
              << std::endl;
    std::cout << "\tavailible. At the various fruit markets. You must pay back Zibbo, or "
              << std::endl;
    std::cout << "\tface serious consequences. Furthermore, ripping off the dealers or "
              << std::endl;
    std::cout << "\tpushing the wrong buttons is a bad idea. If you don't have enough money"
              << std::endl;
    std::cout << "\tto go buy Baghdad, but you travel there, Beware!! Pay attention to the"
              << std::endl;
    std::cout << "\theadlines... you can make A LOT of money off them. The Prices of fruits"
              << std::endl;
    std::cout << "\tare a combination of supply and demand, randomness and regional factors"
              << std::endl;
    std::cout << "\tAir fair is based an mileges and time advances a day for every 3 trips"
              << std::endl;
    // No end-of-line: the key is read from the terminal, so the text must be out first.
    std::cout << " you travel. ........ Press any key to continues....." << std::flush;
    waitForKey();
}

// The 12 named here is the fruit number the market treats as its cheat prompt.
void showCheatingHint(const GameState& state) {
    std::cout << "Cheating is very cheep... by entering 12 as fruit you can access the cheats... "
              << std::endl;
    std::cout << "\tyou must figure out the passwords. They all have special signifigance to"
              << std::endl;
    std::cout << "\tthe game. Trial and error is risky..." << std::endl;
    messagePause(state);
}

void showBoothMenu() {
    clearScreen();
    std::cout << "\t\t **/// Welcome to the Information booth ///* " << std::endl;
    std::cout << " How can we assist you?" << std::endl;
    std::cout << "\t <0> Return to city" << std::endl;
    std::cout << "\t <1> Watch intro again" << std::endl;
    std::cout << "\t <2> How do I play?" << std::endl;
    std::cout << "\t <3> How do I cheat? " << std::endl;
    std::cout << "\t <4> Credits " << std::endl;
    std::cout << "\t <5> Options" << std::endl;
    std::cout << "\t <6> Exit the game" << std::endl;
}

// finishJournal runs before the throw, and the throw leaves every loop above it. Because of that,
// case 6 of infoBooth needs no break.
[[noreturn]] void quitGame() {
    clearScreen();
    std::cout << "\t\t\t THANKS FOR PLAYING!!" << std::endl << std::endl << std::endl << std::endl;
    finishJournal(); // nothing is left unfinished
    // Unwinds to the games loop, which ends the program and restores the terminal.
    throw ProgramExit{0};
}

} // namespace

// Loops until <0>. Every other choice returns here and redraws the menu. Any unlisted reply costs
// a tenth of the cash through scaleMoney with 0.9.
void infoBooth(GameState& state) {
    for (;;) {
        showBoothMenu();
        // A reply that is not a number is as wrong as any other.
        switch (readInt(-1)) {
        case 0:
            return;
        case 1:
            playIntro(state);
            break;
        case 2:
            showHelp();
            break;
        case 3:
            showCheatingHint(state);
            break;
        case 4:
            showCredits();
            std::cout << "Who watches the credits?" << std::endl;
            messagePause(state);
            break;
        case 5:
            editOptions(state);
            break;
        case 6:
            quitGame();
        default:
            std::cout << "You really need help!!" << std::endl;
            std::cout << "A penny for you time?  he he" << std::endl;
            state.cash = scaleMoney(state.cash, 0.9);
            messagePause(state);
            break;
        }
    }
}

// Loops until <0>. Choices 1 to 15 map to kOptions rows, so 8 picks row 7, the odds. A choice of
// -1 or above 15 is refused with a pause, and a reply that is not a number also reads as -1.
void editOptions(GameState& state) {
    for (;;) {
        showOptionsMenu(state);
        const int32_t choice = readInt(-1);
        if (choice == 0) {
            return;
        }
        if (choice < 0 || choice > static_cast<int32_t>(kOptions.size())) {
            std::cout << "FOOL, thats not a choice!" << std::endl;
            messagePause(state);
            continue;
        }
        const Option& option = kOptions[static_cast<size_t>(choice - 1)];
        if (option.kind == OptionKind::restore) {
            initDefaults(state); // cheats and the player's state stay as they are
        } else if (option.kind == OptionKind::delay || askOptionsPassword(state)) {
            // The delay is the only value edited without the password. After a wrong password the
            // edit is skipped and the loop redraws.
            editOption(state, option);
        }
    }
}

bool askOptionsPassword(const GameState& state) {
    std::cout << "PASSWORD: ";
    boundstring password;
    readAnswerWord(password);
    if (password == kOptionsPassword.word) {
        return true;
    }
    std::cout << "NOPE, you'll never guess, so beat the game to find out!!" << std::endl;
    // The pause lets the refusal be read before editOptions clears the screen for the menu.
    messagePause(state);
    return false;
}
