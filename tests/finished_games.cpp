// The records a run keeps of its finished games, played through the run's own wiring.
#include "game/finished_games.h"

#include "console/journal.h"
#include "game/record.h"
#include "game/record_facts.h"
#include "tests/support/played.h"

#include <gtest/gtest.h>

namespace {

// Seed 7: cheats, a Wookie and ten million, then Baghdad's market on the first day.
const std::string kWin = "Ann\ngrumbelo\n2\n1\n12\nbosco\n1\n12\ntovelk\n10000000\n-1\n1\n0\n2\n";
// Seed 7: straight to Baghdad's market with $9,900, then Nim.
const std::string kLoss = "Bo\nnope\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n";

std::string onlyRecord(const MemoryFolder& games) {
    const std::vector<std::string> names = recordsIn(games);
    EXPECT_EQ(names.size(), 1u);
    return names.empty() ? "" : games.contents(names[0]);
}

// The answers a record holds, for playing them again.
std::string answersOf(const std::string& record) {
    return std::string(readJournal(readRecord(record).journal).answers);
}

} // namespace

TEST(FinishedGames, AWinAndALossEachLeaveOneRecordWithTheirFacts) {
    MemoryFolder won;
    ASSERT_EQ(playRun(7, kWin, won).status, 0);
    const GameFacts win = replayFacts(onlyRecord(won));
    EXPECT_EQ(win.problem, "");
    EXPECT_EQ(win.name, "Ann");
    EXPECT_TRUE(win.won);
    EXPECT_GE(win.cash, 10000000);
    EXPECT_EQ(win.worth, 2250000);
    EXPECT_EQ(win.day, 1);
    EXPECT_EQ(win.seed, 7u);
    EXPECT_EQ(win.ended, "2026-12-13T10:30:00Z");
    EXPECT_EQ(win.cheats, (std::vector<std::string>{"grumbelo", "tovelk", "bosco"}));

    MemoryFolder lost;
    ASSERT_EQ(playRun(7, kLoss, lost).status, 0);
    const GameFacts loss = replayFacts(onlyRecord(lost));
    EXPECT_EQ(loss.problem, "");
    EXPECT_EQ(loss.name, "Bo");
    EXPECT_FALSE(loss.won);
    EXPECT_EQ(loss.cash, 9900);
    EXPECT_EQ(loss.worth, 2250000);
    EXPECT_TRUE(loss.cheats.empty());
}

TEST(FinishedGames, NoRecordBeforeAFinaleOrForAGameLeftFromTheBooth) {
    for (const std::string& input : {kLoss.substr(0, kLoss.find("Igor")), // at the key wait
                                     std::string("Cy\nnope\n3\n6\n"),     // the booth's exit
                                     kWin.substr(0, kWin.size() - 2)}) {
        MemoryFolder games;
        playRun(7, input, games);
        EXPECT_TRUE(recordsIn(games).empty()) << input;
    }
}

TEST(FinishedGames, TheRecordEndsWhereTheGameStoppedReadingHoweverTheInputCame) {
    // Two games; the second is left at its market. The first game's record is the same
    // whether the pipe gives a byte, a few or everything at once.
    const std::string input = kLoss + "Di\nnope\n2\n";
    const std::string expected = journalHeader(7) + "Bo\nnone\n" + kLoss.substr(8);
    for (const size_t block : {size_t{1}, size_t{5}, size_t{4096}}) {
        MemoryFolder games;
        playRun(7, input, games, block);
        const std::string bytes = onlyRecord(games);
        const RecordContents record = readRecord(bytes);
        EXPECT_EQ(record.header.game, 1) << block;
        EXPECT_EQ(record.journal, expected) << block;
    }
}

TEST(FinishedGames, TheSecondGameOfARunSaysSoAndReplaysToItsOwnFinale) {
    MemoryFolder games;
    playRun(7, kLoss + "Ed\nnope\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n", games);
    const std::vector<std::string> names = recordsIn(games);
    ASSERT_EQ(names.size(), 2u);
    const GameFacts second = replayFacts(games.contents(names[1]));
    EXPECT_EQ(readRecord(games.contents(names[1])).header.game, 2);
    EXPECT_EQ(second.problem, "");
    EXPECT_EQ(second.name, "Ed");
}

TEST(FinishedGames, AResumedRunKeepsNoSecondRecordOfAFinaleItReplays) {
    // The journal holds a finished game and the start of the next: resumed, the finale is
    // replayed, and the record made when it was played stays the only one. The next game,
    // finished live, is the run's second.
    MemoryFolder games;
    playRun(7, "nope\n1\n0\n2\nIgor\n0\n3\n1\n5\n2\n8\n", games, 4096, kLoss + "Ed\n");
    const std::vector<std::string> names = recordsIn(games);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(readRecord(games.contents(names[0])).header.game, 2);
    EXPECT_EQ(replayFacts(games.contents(names[0])).name, "Ed");
}

TEST(FinishedGames, TheTypedPasswordIsNotKeptAndTheRecordPlaysTheSame) {
    struct Case {
        std::string input;
        std::string kept; // what the record holds of the start
    };
    const Case cases[] = {
        {"Bo\nhunter2\n" + kLoss.substr(8), "Bo\nnone\n"},
        {"Bo hunter2\n" + kLoss.substr(8), "Bo none\n"},
        {"Bo\n  hunter2   1\n0\n2\n" + kLoss.substr(kLoss.find("Igor")), "Bo\n  none   1\n"},
        // A password cut for its length took the rest of its line with it.
        {"Bo\n" + std::string(70000, 'p') + " more words\n" + kLoss.substr(8), "Bo\nnone\n"},
        // The cheat word plays differently: it stays.
        {"Ann\ngrumbelo\n" + kLoss.substr(8), "Ann\ngrumbelo\n"},
    };
    for (const Case& c : cases) {
        MemoryFolder games;
        const PlayedRun original = playRun(7, c.input, games);
        const std::string record = onlyRecord(games);
        EXPECT_EQ(record.find("hunter2"), std::string::npos);
        EXPECT_EQ(record.find("ppp"), std::string::npos);
        const std::string answers = answersOf(record);
        EXPECT_EQ(answers.substr(0, c.kept.size()), c.kept);
        MemoryFolder again;
        EXPECT_EQ(playRun(7, answers, again).out, original.out) << c.kept;
    }
}

TEST(FinishedGames, AFolderThatCannotBeWrittenChangesNothingInTheGame) {
    MemoryFolder working;
    MemoryFolder readOnly;
    readOnly.problem = "mem: Read-only file system";
    MemoryFolder full;
    full.spaceLeft = 10;
    const std::string input = kLoss + kWin;
    const PlayedRun kept = playRun(7, input, working);
    EXPECT_EQ(recordsIn(working).size(), 2u);
    for (MemoryFolder* broken : {&readOnly, &full}) {
        const PlayedRun played = playRun(7, input, *broken);
        EXPECT_EQ(played.status, 0);
        EXPECT_EQ(played.out, kept.out);
        EXPECT_TRUE(recordsIn(*broken).empty());
        for (const auto& file : broken->files) {
            ADD_FAILURE() << "left behind: " << file.first;
        }
    }
}
