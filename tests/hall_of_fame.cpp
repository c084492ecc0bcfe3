/*
 * Tests the hall of fame: how listed games are ordered, the text of a single row, and the whole
 * listing read from a folder. A row shows control characters as caret notation and shows a damaged
 * record only by its problem and file. The listing skips files that are not records, and it still
 * lists records that fail to replay.
 */
#include "game/hall_of_fame.h"

#include "tests/support/played.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>

namespace {

// Builds a listed game with only the facts the sort and the row need; every other fact keeps its
// default.
ListedGame listed(const char* file, bool won, int32_t cash, int32_t day, const char* ended) {
    ListedGame game;
    game.file = file;
    game.facts.won = won;
    game.facts.cash = cash;
    game.facts.day = day;
    game.facts.ended = ended;
    return game;
}

} // namespace

TEST(HallOfFame, BestWinsFirstThenTheMostRecent) {
    std::vector<ListedGame> games = {
        listed("old loss", false, 9000, 31, "2026-12-01T00:00:00Z"),
        listed("rich slow win", true, 3000000, 30, "2026-12-02T00:00:00Z"),
        listed("poor win", true, 2500000, 5, "2026-12-03T00:00:00Z"),
        listed("new loss", false, 1, 2, "2026-12-05T00:00:00Z"),
        listed("rich fast win", true, 3000000, 12, "2026-12-01T00:00:00Z"),
        listed("damaged", false, 0, 0, "2026-12-04T00:00:00Z"),
    };
    games[5].facts.problem = "it does not play to its finale";
    // Wins come first, highest cash first, and equal cash goes to fewer days (12 before 30). The
    // poor win has fewer days but less cash, so it follows. Everything else, the damaged record
    // included, goes newest end time first.
    sortHallOfFame(games);
    std::vector<std::string> order(games.size());
    std::transform(games.begin(), games.end(), order.begin(),
                   [](const ListedGame& game) { return game.file; });
    EXPECT_EQ(order, (std::vector<std::string>{"rich fast win", "rich slow win", "poor win",
                                               "new loss", "damaged", "old loss"}));
}

TEST(HallOfFame, RowsShowTheFactsOnOneHarmlessLine) {
    ListedGame game =
        listed("mem/game-20261213T103000Z.record", true, 2640484, 24, "2026-12-13T10:30:00Z");
    // Escape and bell bytes in the name must not reach the terminal; the row shows them as ^[ and
    // ^G.
    game.facts.name = "\x1b]2;TITLE\a";
    game.facts.worth = 2250000;
    game.facts.seed = 1646848518;
    game.facts.daily = "2026-12-13";
    game.facts.cheats = {"bosco"};
    const std::string row = hallOfFameRow(game);
    EXPECT_EQ(row, "2026-12-13 10:30  ^[]2;TITLE^G      won   $2,640,484 of $2,250,000      "
                   "day 24   cheats: bosco     seed 1646848518  daily 2026-12-13  "
                   "mem/game-20261213T103000Z.record");
    // With a problem set, the row drops every fact except the end time and the file.
    game.facts.problem = "the journal's seed line is damaged";
    EXPECT_EQ(hallOfFameRow(game), "2026-12-13 10:30  damaged: the journal's seed line is "
                                   "damaged  mem/game-20261213T103000Z.record");
}

TEST(HallOfFame, ListsEveryRecordTheDamagedTooAndSaysSoWhenThereIsNone) {
    MemoryFolder games;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(showHallOfFame(games, out, err), 0);
    EXPECT_EQ(out.str(), "No finished games yet: each game played to its finale is kept in "
                         "mem/\n");

    playRun(7, "Bo\nnope\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n", games);
    const std::string record = recordsIn(games).at(0);
    // A copy cut short by six bytes, under another record name, serves as a damaged record.
    games.files["game-20261213T103001Z.record"] = std::make_shared<std::string>(
        games.contents(record).substr(0, games.contents(record).size() - 6));
    // A journal file in the same folder is not a record and must not be listed.
    games.files["game.journal"] = std::make_shared<std::string>("not listed");
    out.str("");
    EXPECT_EQ(showHallOfFame(games, out, err), 0);
    EXPECT_EQ(err.str(), "");
    const std::string listing = out.str();
    EXPECT_NE(listing.find("  Bo  "), std::string::npos) << listing;
    EXPECT_NE(listing.find("lost  $9,900 of $2,250,000"), std::string::npos) << listing;
    EXPECT_NE(listing.find("damaged: it does not play to its finale  "
                           "mem/game-20261213T103001Z.record\n"),
              std::string::npos)
        << listing;
    // The listing has two lines: the played game and its damaged copy.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 2);
}
