// What a record says about its game, found by playing it again: headless, instantly, with the
// output kept to itself. No fact is stored anywhere else, so none can disagree with the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct GameFacts {
    std::string problem; // "" when the record played to its game's finale
    int game = 1;        // which game of the run
    std::string ended;   // "2026-12-13T10:15:02Z"
    std::string daily;   // the date, for a game of the day
    uint32_t seed = 0;
    std::string name; // as the game shows it
    bool won = false;
    int32_t cash = 0;                // at the finale
    int32_t worth = 0;               // Baghdad's, at the finale
    int32_t day = 0;                 // the day the finale came on, counted from 1
    std::vector<std::string> cheats; // the cheat words that took effect, in the list's order
};

// Plays the record's run again up to its game's finale. A record that does not get there, or
// whose header does not hold, is damaged: problem says how.
GameFacts replayFacts(std::string_view record);
