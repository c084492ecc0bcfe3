/*
 * Plays the Baghdad finale and ends the game. runFinale always plays the same opening, then
 * compares cash with Baghdad's worth to choose an ending. The losing ending leads into a Nim game;
 * the winning one shows the credits and the password list. Either way, runFinale throws GameOver
 * carrying the day, so control leaves through the exception rather than by returning.
 */
#include "story/finale.h"

#include "console/console.h"
#include "story/nim.h"
#include "story/passwords.h"
#include "story/script.h"

#include <iostream>
#include <string>

namespace {

// The opening is the same for both endings; only the cash test that follows decides between them.
void playOpening(const GameState& state) {
    say("Theres no turning back now... you've made special arrangments with baghdad's chief "
        "dealer!",
        6000);
    say("Dealer: hello, how do you do?");
    sayAs(state, ": Good, thank you. I want to buy the market here...", 5000);
    say("Dealer: hmmmm......", 7000);
    sayAs(state, ": Cash, of course.", 3000);
    say("Dealer: In that case... here's the paperwork, but i'll do that later. Here's the "
        "voucher.",
        7000);
}

void playLosingEnding(const GameState& state) {
    say("Dealer: Wait a minute|!!", 6000);
    say("\tThese are conterfeit!!!!! Get him!!", 4000);
    // The Wookie and bodyguard passages are tested separately, so a player with both sees both,
    // the Wookie's first.
    if (state.hasWookie) {
        say("Your Wookie opened up a can of whoup @$$ on the gaurds, but there were too many");
        say("He was quickly reduced to chains!", 10000);
    }
    if (state.hasBodyguards) {
        say("You shouted to your bodyguard for help, but soon say he was wearing the uniform of "
            "Iraqiian gaurds");
        say("If ya can't beat 'em, join 'em! ", 10000);
    }
    say("You were beaten senseless as you watched granny get put into the juicer", 10000, 2);
    say("\tYou woke up on the street, with no money, fruit or family");
    say("\tIn other words, Game over pal!!");
    say("By the way, prepare to suffer a fate similar to what 'Gorvath' would've!!");
    say("Press any key to continue...");
    // The key wait keeps the ending readable, because playNim clears the screen as it starts.
    waitForKey();
    playNim();
}

// Lists every entry of kPasswords as the quoted word, a dot fill, and then its effect.
void showPasswords() {
    clearScreen();
    say("\t\t\tPASSWORDS", 0, 3);
    say(" QUICK: write these down!!");
    // The quoted word, dots out to one column, then what it does.
    constexpr size_t kColumn = 13;
    for (const Password& password : kPasswords) {
        // A five-letter word gives 7 characters with its quotes, so 6 dots bring it to column 13.
        std::string line = std::string("'") + password.word + "'";
        line.append(kColumn - line.size(), '.');
        // say takes a C string, so c_str is called on the joined temporary, which lives until the
        // call returns.
        say((line + password.what).c_str());
    }
}

// The Wookie decides who makes the arrest. Then come the credits, the passwords, and a key wait
// before the GameOver throw.
void playWinningEnding(const GameState& state) {
    say("\t\t LATER that day, at 'Gorvath's.....", 5000);
    say("VICK: hey, whats that rackett|!!", 5000);
    say("Police oficer: This is for you <hands over paper>, Have a nice day! ", 5000);
    say("VICK: Police delivering the mail?? I wonder, maybe it's that fool's business contract!!",
        6000);
    say("\thmmmm, lets see.... Eviction Notice... WHAT!!??? #$%#");
    say("\tforclosure of the market!!! I own how much??? ", 10000);
    say("\tThat American!!! i'll... i'll ....", 8000);
    say(state.hasWookie ? "<Your Wookie rushes in and attacks him>"
                        : "<The police rush in and arrest him>",
        4000);
    sayAs(state, ": GRANNY!!!!", 5000);
    say("", 0, 2);
    say("All's well that ends well, beside you got the girl........", 4000);
    say("Well, sort of");
    say("can't win 'em all!", 10000);
    showCredits();
    showPasswords();
    say("Press any key to continue...");
    waitForKey();
}

} // namespace

// day is used only to fill the GameOver that is thrown.
void runFinale(const GameState& state, const CityTable& cities, int32_t day) {
    playOpening(state);
    // Strictly less loses: exactly the market's worth buys it.
    if (state.cash < cities[kBaghdad].worth) {
        playLosingEnding(state);
    } else {
        playWinningEnding(state);
    }
    // The game that got here is over; the games loop starts the next one.
    throw GameOver{day};
}

// Also called from the winning ending, after the arrest scene.
void showCredits() {
    clearScreen();
    say("\tThanks to your incredible trading skills, granny is safe at last!!", 0, 2);
    say("  and Vick 'gorvath' is where he belongs: behind bars, with only a Nim game", 3000, 3);
    say("Disclaimer: any resemblences to real life people are purely concidental", 3000);
    say("Yeah right!", 3000, 3);
    say("\t\t\tChief Programmer TAVIN OLSKARD", 3000);
    say("\t\t\tComments: Renn Ivard", 3000);
    say("\t\t\tDeBugger: Joss Penwarle", 6000);
}
