/*
 * Tests the day loop and the city menu with scripted answers: how many menus a game shows, how a
 * wrong answer costs a day, which lines and choices each city offers, and the Baghdad guard
 * payoff. The day loop ends only when the finale throws GameOver, so playDays expects that throw.
 * cityMenu is also called on its own with one turn a day, so a single menu can be looked at.
 */
#include "game/city_menu.h"

#include "console/exit.h"
#include "story/finale.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

namespace {

std::string repeat(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

// Runs the day loop until the finale ends the game.
void playDays(StartedGame& w) {
    EXPECT_THROW(dayLoop(w.state, w.world.fruits, w.world.cities, w.world.headlines, w.fares),
                 GameOver);
}

} // namespace

TEST(DayLoop, ThirtyDaysGiveThirtyOneMenusOfFiveTurns) {
    // Zibbo refuses a poor player without reading anything: a valid answer that ends a turn.
    StartedGame w;
    // 155 answers of 5 make 31 menus of 5 turns, for days 30 down to 0 inclusive.
    Scripted run(repeat("5\n", 155));
    playDays(w);
    const std::string out = run.output();
    EXPECT_EQ(countOf(out, "Where would you like to go? \n"), 155);
    // "30 days left" shows only on the first five turns.
    EXPECT_EQ(countOf(out, "\t\t\t\t30 days left\n"), 5);
    EXPECT_EQ(countOf(out, "\t\t\t\t0 days left\n"), 5);
    EXPECT_EQ(countOf(out, "\t\t\t\t-1 days left\n"), 0);
    EXPECT_EQ(out.find("You're currently in: Chiquita HQ\t\t\t\t30 days left\n"), 0u);
    EXPECT_EQ(countOf(out, "lose a day"), 0);
}

TEST(DayLoop, AWrongAnswerOnTheLastDayShowsMinusOneDaysLeft) {
    StartedGame w;
    // 150 answers finish days 30 to 1. The wrong answer on day 0 costs a day, so the last four
    // turns show -1.
    Scripted run(repeat("5\n", 150) + "x\n" + repeat("5\n", 4));
    playDays(w);
    const std::string out = run.output();
    EXPECT_EQ(countOf(out, "\t\t\t\t0 days left\n"), 1);
    EXPECT_EQ(countOf(out, "\t\t\t\t-1 days left\n"), 4);
    EXPECT_EQ(countOf(out, " Whats so hard about entering 1, 2, or 3?\n Because I have to program "
                           "this extra nonsense, you lose a day!\n"),
              1);
}

TEST(DayLoop, TwoWrongAnswersInADayShortenTheGameByTwoDays) {
    StartedGame w;
    // Both wrong answers come on the first day, so only two days of five menus each are shown, 10
    // in all.
    w.state.daysInGame = 3;
    // Even with a 2.7 s message delay, each lost-day pause is expected to be 2000 ms.
    w.state.messageDelaySeconds = 2.7;
    Scripted run("01\n1.\n5\n5\n5\n" + repeat("5\n", 5));
    playDays(w);
    EXPECT_EQ(countOf(run.output(), "Where would you like to go?"), 10); // days 0 and 3 only
    ASSERT_GE(run.console.pauses.size(), 2u); // the two lost days pause first
    EXPECT_EQ(run.console.pauses[0], 2000);
    EXPECT_EQ(run.console.pauses[1], 2000);
}

TEST(CityMenu, MenuLinesFollowTheirConditions) {
    const std::string common = "\n"
                               "Where would you like to go? \n"
                               "\t <1> Airport \n"
                               "\t <2> Fruit Market\n"
                               "\t <3> Information Both\n";
    const struct {
        int city;
        bool bodyguards, debtPaid;
        std::string menu;
    } cases[] = {
        {1, false, false,
         "You're currently in: Kabul\t\t\t\t30 days left\n" + common +
             "\t <4> Hire a Bodygaurd Squad\n\t <5> Visit Zibbo's winter home\n"},
        {1, true, false,
         "You're currently in: Kabul\t\t\t\t30 days left\n" + common +
             "\t <5> Visit Zibbo's winter home\n"},
        {2, false, true, "You're currently in: Paris\t\t\t\t30 days left\n" + common},
    };
    for (const auto& c : cases) {
        StartedGame w;
        // One turn a day keeps the call to a single menu and its errand.
        w.state.turnsPerDay = 1;
        w.state.currentCity = c.city;
        w.state.hasBodyguards = c.bodyguards;
        w.state.debtPaid = c.debtPaid;
        int32_t day = 0;
        Scripted run("3\n0\n", 1); // seed 1: the season draw gives 1, winter
        cityMenu(w.state, w.world.fruits, w.world.cities, w.world.headlines, day, w.fares);
        // Only the start of the output is compared, so the booth's text after the menu is ignored.
        EXPECT_EQ(run.output().substr(0, c.menu.size()), c.menu) << c.city;
    }
}

TEST(CityMenu, AnswersFourAndFiveCountOnlyWhereTheyAreOffered) {
    const struct {
        int city;
        bool debtPaid;
        const char* answer;
        bool lostDay;
    } cases[] = {{1, false, "4", false}, {2, false, "4", true},   {1, true, "5", true},
                 {2, false, "5", false}, {2, false, " 3", false}, {2, false, "03", true}};
    for (const auto& c : cases) {
        StartedGame w;
        w.state.turnsPerDay = 1;
        w.state.currentCity = c.city;
        w.state.debtPaid = c.debtPaid;
        int32_t day = 0;
        // Answer 4 counts only where bodyguards are offered (Kabul here, not Paris), and 5 only
        // while the debt is unpaid. " 3" is accepted but "03" is not, so leading blanks are
        // skipped while a leading zero is refused.
        Scripted run(std::string(c.answer) + "\n0\n0\n");
        cityMenu(w.state, w.world.fruits, w.world.cities, w.world.headlines, day, w.fares);
        EXPECT_EQ(run.output().find("you lose a day!") != std::string::npos, c.lostDay)
            << c.answer << " in " << c.city;
        // A lost day moves day on by one; a valid errand leaves it at 0.
        EXPECT_EQ(day, c.lostDay ? 1 : 0);
    }
}

TEST(CityMenu, BaghdadWarnsAndTheGuardPayoffTakesAQuarterAndADay) {
    StartedGame w;
    w.state.turnsPerDay = 1;
    w.state.currentCity = 0;
    // A quarter of 10001 is 2500.25, shown with its cents; the 7500.75 that remains is kept as
    // 7500.
    w.state.cash = 10001;
    w.state.incidentPlace = 2;
    w.state.safePassage = true;
    w.state.debtPaid = true;
    // Day 4 shows 26 days left, and the payoff takes day on to 5.
    int32_t day = 4;
    Scripted run("1\n", 100000); // the incident that follows rolls a lucky escape
    cityMenu(w.state, w.world.fruits, w.world.cities, w.world.headlines, day, w.fares);
    const std::string out = run.output();
    EXPECT_EQ(out.find("You're currently in: Baghdad\t\t\t\t26 days left\n"
                       "\t\tYou'd Better Have The Money!!!\n"
                       "\t\t  or else you're in deep!!!\n\n"
                       "Where would you like to go? \n"
                       "\t <1> Pay that huge guard off and escape back to The States\n"),
              0u);
    EXPECT_NE(out.find("You paid the gaurd: $2500.25\n"), std::string::npos);
    EXPECT_EQ(w.state.cash, 7500);
    // The payoff brings the player back to city 5, Chiquita HQ.
    EXPECT_EQ(w.state.currentCity, 5);
    EXPECT_EQ(day, 5);
    EXPECT_FALSE(w.state.safePassage);
    EXPECT_EQ(run.console.pauses.front(), 5000);
}
