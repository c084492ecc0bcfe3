/*
 * Prints the title banner and plays the scripted intro. The intro is a fixed sequence of say and
 * sayAs lines, with telephone bells written straight to the console between them. From the game
 * state it uses only the player's name, either through sayAs or written directly. Nothing is read
 * from the player, so the intro always runs from start to end.
 */
#include "story/banner.h"

#include "console/console.h"
#include "story/script.h"

#include <cstdint>
#include <iostream>

namespace {

// The telephone rings: bells and no end-of-line, so the next words follow on the same line.
void ring(const char* bells, int32_t pauseAfter = 0) {
    // The bell is flushed because no end-of-line follows. Without the flush it could stay in the
    // buffer through the pause and ring late.
    std::cout << bells << std::flush;
    // The default of 0 skips the pause, so a bell followed by more text runs straight on.
    if (pauseAfter > 0) {
        pauseMillis(pauseAfter);
    }
}

} // namespace

void showTitleBanner() {
    // The screen is cleared first so the banner starts at the top. The box is five lines, followed
    // by two blank lines.
    clearScreen();
    std::cout << "  *//*//*//*//*///*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*"
              << std::endl;
    std::cout << " *//                                                                      //*"
              << std::endl;
    std::cout << " /*//*                          ZANTROVELL                              *//*/"
              << std::endl;
    std::cout << " *//                                                                      //*"
              << std::endl;
    std::cout << "  *//*//*//*//*///*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*//*"
              << std::endl
              << std::endl
              << std::endl;
}

void playIntro(const GameState& state) {
    // The intro begins on a freshly cleared banner screen.
    showTitleBanner();
    say("\tYou were leading a normal, pieceful life until one day...", 3000);
    say("\tYou recieve a ransome note from Vick 'Gorvath' Pilcot", 5000);
    say("\tNaturally, being of a conservative nature, you laugh hysterically at the");
    say("\tname. However, just then the phone rings...");
    // The bell rings, then there is 3000 ms of silence before the next line.
    ring("\a", 3000);
    say("\tOn the phone is none other than your granny.", 3000, 2);
    sayAs(state, ": Hi Granny, Wassup?", 5000);
    say("Granny: hi dear.");
    sayAs(state, ": How are ya? Did you that i just got this ...this... leter from this joker");
    say("\t'gorvath' Vick!!", 3000);
    say("Granny: um... dear...... ");
    ring("\a", 5000);
    sayAs(state, ": Hello??? heellloooo....???|!!!!", 0, 2);
    ring("\a", 4000);
    say("VICK: This is VICK. For your lack of respect, grannys gonna get the juicer!!");
    sayAs(state, ": What??? What is this??", 5000);
    sayAs(state, ": Hello?", 3000);
    say("VICK: This isn't a joke!! Now, i control the black market fruit trade in Iraq. i want ");
    say("\tto control it in the USA. I have your granny, and if you don't fork ");
    say("\tover your business in 30 days, granny bites the big one!!", 6000, 2);
    // Two bells with no pause: the line after them appears at once.
    ring("\a\a");
    sayAs(state, ":  Granny....., i'll save you!!!! i know, i'll buy the market in Iraq! ");
    say("\t3rd world nation, can't be that expensive", 5000);
    ring("\a\a");
    say("\tWhat???? Its that much???");
    say("\twell... i'll have to have an old friend for dinner...", 7000, 2);
    ring("\a\a");
    sayAs(state, ":  Hello, zibbo... how are ya, MY MAN!!");
    say("Zibbo:   Hey man, hows it going? ");
    sayAs(state, ":  Yeah, i've got some business for ya...", 6000);
    say("Zibbo:   You need cash? Hold on.", 5000);
    sayAs(state, ":  Okay, yeah, 10000. sounds good.....eh, what is that you say?");
    // The name and the first half of the sentence are written without ending the line, so the text
    // say prints next continues on that same line.
    std::cout << state.playerName << ": you think";
    say(" i'm a what?");
    say("\tWhat, cause i didn't pay you back everything last time??, ");
    say("\ti promise this time. Grannys involved!!");
    say("\tRemember thoughs cookies she'd give you???", 12000);
    say("     Assains this time?? Fine man, i'll give you your 2000% intrest in a week!! ", 5000);
    sayAs(state, ": Just don't expect any favors in the future!!", 9000);
}
