/*
 * Tests the daily challenge. utcDate writes a calendar time as a zero-padded UTC year-month-day,
 * including times before the epoch and leap days. dailySeed hashes such a date, and --daily seeds
 * the random source from the date of the time it is given, so one seed covers a whole UTC day.
 */
#include "game/daily.h"

#include "console/random.h"
#include "game/command_line.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Daily, UtcDateOfACalendarTime) {
    struct Case {
        std::time_t when;
        const char* date;
    };
    const Case cases[] = {
        {0, "1970-01-01"},          {86399, "1970-01-01"},      {86400, "1970-01-02"},
        {-1, "1969-12-31"},         {951782400, "2000-02-29"},  {1797119999, "2026-12-12"},
        {1797120000, "2026-12-13"}, {1797206399, "2026-12-13"}, {4102444800, "2100-01-01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utcDate(c.when), c.date) << c.when;
    }
}

TEST(Daily, TheSeedIsTheHashOfTheDateAsTheManualGivesIt) {
    // FNV-1a of "zantrovell-daily-2026-12-13", as the page computes it too.
    EXPECT_EQ(dailySeed("2026-12-13"), 1646848518u);
    EXPECT_EQ(dailySeed("2026-12-14"), 1697181375u);
}

TEST(Daily, OneGameAllDayAndAnotherTheNextDay) {
    // Resets the generator, seeds it as --daily would at the given time and returns the state it
    // ends in, so two times can be compared by their seed alone.
    const auto seedAt = [](std::time_t now) {
        const char* args[] = {"zantrovell", "--daily"};
        randomSource = RandomSource{};
        seedFromCommandLine(parseCommandLine(2, args), now);
        return randomSource.state;
    };
    const std::time_t midnight = 1797120000; // 2026-12-13 00:00 UTC
    EXPECT_EQ(seedAt(midnight), dailySeed("2026-12-13"));
    EXPECT_EQ(seedAt(midnight + 86399), seedAt(midnight));
    EXPECT_NE(seedAt(midnight - 1), seedAt(midnight));
    EXPECT_NE(seedAt(midnight + 86400), seedAt(midnight));
}

TEST(Daily, DatesAsRecordsWriteThem) {
    for (const char* good : {"2026-12-13", "2000-02-29", "1970-01-01"}) {
        EXPECT_TRUE(isUtcDate(good)) << good;
    }
    // Rejected cases are an empty string, an unpadded day, month 13, day 32, February 29 in a
    // non-leap year, a date before the epoch, slashes and trailing characters.
    for (const char* bad : {"", "2026-12-1", "2026-13-01", "2026-02-29", "1900-02-29", "1969-12-31",
                            "2026/12/13", "2026-12-32", "20261213xx"}) {
        EXPECT_FALSE(isUtcDate(bad)) << bad;
    }
}
