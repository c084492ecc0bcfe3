/*
 * Tests the game record format: recordBytes puts a header with the game number and end time before
 * a journal, and readRecord parses it back or reports a problem; recordEnd finds where a finished
 * game's answers stop, and recordName builds file names that sort by time.
 */
#include "game/record.h"

#include "console/journal.h"

#include <gtest/gtest.h>

TEST(Record, ReadsBackWhatItWroteAndSaysWhatIsDamaged) {
    const std::string journal = journalHeader(42) + "Ann\nnone\n";
    RecordHeader header;
    header.game = 3;
    header.ended = "2026-12-13T10:15:02Z";
    const std::string bytes = recordBytes(header, journal);
    const RecordContents back = readRecord(bytes);
    EXPECT_EQ(back.problem, "");
    EXPECT_EQ(back.header.game, 3);
    EXPECT_EQ(back.header.ended, header.ended);
    EXPECT_EQ(back.journal, journal);

    // A plain journal is no record: game 0, every game in it.
    EXPECT_EQ(readRecord(journal).header.game, 0);
    EXPECT_EQ(readRecord(journal).journal, journal);

    // Each input starts with the magic, so it is parsed as a record and must fail: no header, a
    // zero, non-numeric or oversized game number, no ended line, an end without a time, an hour
    // out of range, or a cut-off timestamp.
    const std::string magic(kRecordMagic);
    for (const std::string& bad :
         {magic, magic + "game 0\n", magic + "game x\n", magic + "game 1234567\n",
          magic + "game 1\n", magic + "game 1\nended 2026-12-13\n",
          magic + "game 1\nended 2026-12-13T25:00:00Z\n",
          magic + "game 1\nended 2026-12-13T10:1"}) {
        EXPECT_NE(readRecord(bad).problem, "") << bad;
    }
}

TEST(Record, EndsAfterTheConsumedAnswerAndTheRestOfItsLineWhenBlank) {
    struct Case {
        const char* answers;
        size_t consumed;
        size_t end;
    };
    // The end goes past the rest of the line only when that rest is blanks closed by a newline, as
    // "8  \n" gives 4; other text, or blanks with no newline, leave it at the consumed count, and
    // a count past the text stops at its length.
    const Case cases[] = {
        {"8\nBo\n", 1, 2}, {"8  \nBo\n", 1, 4}, {"8 Bo\n", 1, 1}, {"8", 1, 1},
        {"8  ", 1, 1},     {"", 0, 0},          {"8\n", 5, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordEnd(c.answers, c.consumed), c.end) << c.answers;
    }
}

TEST(Record, NamesSortByTime) {
    const std::time_t when = 1797157800; // 2026-12-13 10:30 UTC
    EXPECT_EQ(recordName(when, 1), "game-20261213T103000Z.record");
    EXPECT_EQ(utcTimestamp(when), "2026-12-13T10:30:00Z");
    const std::string names[] = {recordName(when - 1, 1), recordName(when, 1), recordName(when, 2),
                                 recordName(when, 10), recordName(when + 1, 1)};
    // The second argument rising from 2 to 10 still sorts later, so string order holds past single
    // digits.
    for (size_t i = 0; i + 1 < std::size(names); ++i) {
        EXPECT_LT(names[i], names[i + 1]);
        EXPECT_TRUE(isRecordName(names[i]));
    }
    for (const char* other : {"game.journal", "game-20261213T103000Z.record.new", "games"}) {
        EXPECT_FALSE(isRecordName(other)) << other;
    }
}
