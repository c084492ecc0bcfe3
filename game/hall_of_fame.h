// zantrovell --scores: the finished games, best wins first (the most cash at the finale, then
// the fewest days), then every other game, the most recent first. Each row's facts come from
// playing its record again.
#pragma once

#include "console/journal_folder.h"
#include "game/record_facts.h"

#include <iosfwd>
#include <string>
#include <vector>

struct ListedGame {
    GameFacts facts;
    std::string file; // the record's file, as a message names it
};

// In the hall of fame's order.
void sortHallOfFame(std::vector<ListedGame>& games);

// One row, on one line, with nothing in it that a terminal would act on.
std::string hallOfFameRow(const ListedGame& game);

// Lists the records in the folder; returns the exit status (1 when out could not be written).
int showHallOfFame(JournalFolder& folder, std::ostream& out, std::ostream& err);
