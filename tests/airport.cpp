/*
 * Runs visitAirport with scripted input and fixed random seeds, then checks the exact screen text,
 * cash, city, incident state, headline tables and the console's recorded clears and pauses. Each
 * case builds a fresh StartedGame and Scripted run, so seeds and state never leak between cases.
 * The expected values rest on the order of draws that the seed comments list, so a change in that
 * order changes many of them. The last test checks printHeadlineMedium on its own.
 */
#include "game/airport.h"

#include "console/random.h"
#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

// Tail of the output after a safe flight; the tests match it with endsWith, so the lines before it
// need not be repeated.
const char* const kSafeArrival = "You got to your destination SAFELY\n";

// Runs one airport visit on the started game's tables and returns everything the scripted console
// printed. Day 0 is the default, well before the day-eight loan-shark rule tested below.
std::string visit(StartedGame& w, const Scripted& run, int32_t day = 0) {
    visitAirport(w.state, w.world.fruits, w.world.cities, w.world.headlines, day, w.fares);
    return run.output();
}

// The size check comes first, so the compare never starts before the beginning of text; an empty
// tail always matches.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// Seed 1704 draws, in the order the visit makes them:
//   medium    5603/32768 * 6             -> 1, Newspaper
//   coin      5692                       -> 0, news
//   city      20314/32768 * 10           -> 6, Tokyo
//   fruit     1 + 13555/32768 * 9        -> 4, Kiwi
//   spike     21242/32768 * 2            -> 1
//   price     1000 + 18273/32768 * 9001  -> 6019
//   expiry    3 + 3566/32768 * 7         -> 3 (day 2)
//   sentence  24945/32768 * 11           -> 8
//   passage   31256/32768 * 11           -> 10, safe
// then the incident's roll and found amount.
TEST(VisitAirport, OneFlightFromKabulToTokyo) {
    StartedGame w;
    // City 1 is Kabul, so the fare list below is Kabul's row.
    w.state.currentCity = 1;
    Scripted run("6\n", 1704);
    const std::string out = visit(w, run, 2);

    EXPECT_EQ(out, "Welcome to the Kabul International Airport\n"
                   "\n"
                   " On a Newspaper You see a Headline: sweet\n"
                   "Tokyo's record high temperatures have spoiled all the Kiwi\n"
                   "\n"
                   "Which city will you be flying to? \n"
                   " <0> Baghdad\t\t at  $100\n"
                   " <1> Kabul\t\t at  $0\n"
                   " <2> Paris\t\t at  $500\n"
                   " <3> Novosibirsk\t\t at  $400\n"
                   " <4> North Pole\t\t at  $700\n"
                   " <5> Chiquita HQ\t\t at  $800\n"
                   " <6> Tokyo\t\t at  $250\n"
                   " <7> Auckland\t\t at  $600\n"
                   " <8> Cairo\t\t at  $550\n"
                   " <9> Cape Town\t\t at  $900\n"
                   "Or pick your current city to return\n"
                   "You currently have: 10000$ \n"
                   "\n"
                   "\n"
                   "You got to your destination SAFELY\n");
    // The starting 10000 less Tokyo's 250 fare from Kabul.
    EXPECT_EQ(w.state.cash, 9750);
    EXPECT_EQ(w.state.currentCity, 6);
    // A flight sets incidentPlace to 1, and the staying-put test below expects the same.
    EXPECT_EQ(w.state.incidentPlace, 1);
    EXPECT_TRUE(w.state.safePassage);
    // The Kiwi news is stored in Tokyo's row 6, column 4: settled is cleared, the price comes from
    // the price draw and the expiry from the expiry draw.
    EXPECT_EQ(w.world.headlines[6].settled[4], 0);
    EXPECT_EQ(w.world.cities[6].price[4], 6019);
    EXPECT_EQ(w.world.headlines[6].expiryDay[4], 3);
    // One screen clear and one 5000 ms pause for each visit.
    EXPECT_EQ(run.console.clears, 1);
    EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000}));
}

TEST(VisitAirport, OutOfRangeDestinationsAreRefusedAfterTheHeadline) {
    // Seed 3: a glut on Paris oranges (price 8 until day 4) when the screen opens; the next
    // draw, 27217, would have been the safe-passage draw.
    for (const char* answer : {"10\n", "-1\n", "99999999999\n"}) {
        // The answers are above 9, below 0 and too large for int32, and each one is refused the
        // same way.
        StartedGame w;
        // A prior incident is set first, so the test can show that a refusal leaves it untouched.
        w.state.incidentPlace = 2;
        w.state.safePassage = true;
        Scripted run(answer, 3);
        const std::string out = visit(w, run);
        EXPECT_NE(out.find("sweet\nAfter the all-you-can-eat feast in Paris the people are sick "
                           "of Orange\n"),
                  std::string::npos);
        EXPECT_TRUE(endsWith(out,
                             "You currently have: 10000$ \n"
                             "Whats wrong with you?? You MUST pick a number between 0 and 9\n"))
            << answer;
        EXPECT_EQ(w.state.cash, 10000);
        // City 5, Chiquita HQ, is the starting city, so a refusal does not move the player.
        EXPECT_EQ(w.state.currentCity, 5);
        EXPECT_EQ(w.state.incidentPlace, 2);
        EXPECT_TRUE(w.state.safePassage);
        EXPECT_EQ(w.world.headlines[2].settled[3], 0) << "the shock stays";
        EXPECT_EQ(w.world.cities[2].price[3], 8);
        EXPECT_EQ(run.console.pauses, (std::vector<int32_t>{5000}));
        // The next draw is the one that was due before the refusal, which shows that the visit
        // drew no more numbers after the headline.
        EXPECT_EQ(randomDraw(), 27217) << "no draw after the refusal";
    }
}

TEST(VisitAirport, TheFareIsPaidWhenTheCashCoversIt) {
    // From Chiquita HQ: Tokyo 600, Baghdad 100, Chiquita HQ itself 0. Seed 1: no news, a safe
    // flight, so the incident leaves the cash alone.
    const struct {
        int32_t cash;
        const char* answer;
        bool flies;
        int32_t cashAfter, cityAfter;
    } cases[] = {
        {600, "6\n", true, 0, 6},        {599, "6\n", false, 599, 5}, {0, "5\n", true, 0, 5},
        {-20, "5\n", false, -20, 5},     // even staying put needs cash of at least 0
        {10000, "abc\n", true, 9900, 0}, // not a number: Baghdad
        {150, "x 6\n", true, 50, 0},     // and the rest of that line is dropped
    };
    // Every case starts at Chiquita HQ. Worked case: cash 150 with 'x 6' reads no number and so
    // picks destination 0, Baghdad, fare 100, leaving 150 - 100 = 50; the 6 is discarded with the
    // rest of the line.
    for (const auto& c : cases) {
        StartedGame w;
        w.state.cash = c.cash;
        Scripted run(c.answer, 1);
        const std::string out = visit(w, run);
        EXPECT_EQ(w.state.cash, c.cashAfter) << c.answer << c.cash;
        EXPECT_EQ(w.state.currentCity, c.cityAfter) << c.answer << c.cash;
        EXPECT_EQ(endsWith(out, kSafeArrival), c.flies) << c.answer << c.cash;
        EXPECT_EQ(endsWith(out, "For attempting to buy a ticket without enough money, you got "
                                "kicked out of the airport\n"),
                  !c.flies)
            << c.answer << c.cash;
        // incidentPlace becomes 1 only when the player flies; being kicked out leaves it at 0.
        EXPECT_EQ(w.state.incidentPlace, c.flies ? 1 : 0);
    }
}

TEST(VisitAirport, StayingPutStillDrawsPassageAndRunsTheIncident) {
    // Seed 8: no news, then the safe-passage draw is 0: an airport incident (roll 6, lost
    // baggage) although the player never leaves.
    StartedGame w;
    // Slot 3 holds 40 so that the lost-baggage incident can be seen emptying it.
    w.state.inventory[3] = 40;
    w.state.safePassage = true;
    Scripted run("5\n", 8);
    const std::string out = visit(w, run);
    EXPECT_EQ(w.state.currentCity, 5);
    EXPECT_FALSE(w.state.safePassage);
    EXPECT_EQ(w.state.incidentPlace, 1);
    EXPECT_TRUE(
        endsWith(out, "Your baggage was LOST!\nFortunately your wallet was in your pocket!\n"))
        << out;
    // After the lost baggage, 500 cash is left and slot 3 is empty.
    EXPECT_EQ(w.state.cash, 500);
    EXPECT_EQ(w.state.inventory[3], 0);
}

TEST(VisitAirport, TheLoanSharkMeetsEveryFlightFromDayEight) {
    // Seed 1 draws a safe passage; only the loan-shark rule can spoil it.
    const struct {
        int32_t day;
        bool debtPaid;
        int32_t badEventOdds;
        bool safe;
    } cases[] = {
        {0, false, 10, true},
        {7, false, 10, true},
        {8, false, 10, false},
        {8, true, 10, true},
        {30, false, 10, false},
        {3, true, 0, false}, // odds 0: never safe
        {std::numeric_limits<int32_t>::max(), false, 10, false},
    };
    for (const auto& c : cases) {
        StartedGame w;
        w.state.debtPaid = c.debtPaid;
        // Odds of 10 are the usual setting here; 0 makes the passage unsafe whatever the day or
        // the debt.
        w.state.badEventOdds = c.badEventOdds;
        Scripted run("2\n", 1);
        // The largest int32 day is still expected to count as day eight or later.
        const std::string out = visit(w, run, c.day);
        EXPECT_EQ(w.state.safePassage, c.safe) << c.day << " " << c.debtPaid;
        EXPECT_EQ(endsWith(out, kSafeArrival), c.safe) << c.day << " " << c.debtPaid;
        EXPECT_EQ(w.state.currentCity, 2) << "the flight lands all the same";
    }
}

TEST(VisitAirport, TheListStopsAtTheTablesButEveryCityCanBeReached) {
    const struct {
        int32_t cityCount;
        const char* lastLine;
        int lines;
    } cases[] = {
        {50, " <9> Cape Town\t\t at  $1000\n", 10},
        {std::numeric_limits<int32_t>::max(), " <9> Cape Town\t\t at  $1000\n", 10},
        {3, " <2> Paris\t\t at  $600\n", 3},
        {-4, " <0> Baghdad\t\t at  $100\n", 1},
    };
    for (const auto& c : cases) {
        StartedGame w;
        // The city count is set too high, to the int32 maximum, low and negative. The list is
        // capped at the ten table rows and never drops below one line, yet destination 9 is still
        // accepted.
        w.state.cityCount = c.cityCount;
        Scripted run("9\n", 1);
        const std::string out = visit(w, run);
        EXPECT_EQ(countOf(out, "\t\t at  $"), c.lines) << c.cityCount;
        EXPECT_NE(out.find(std::string(c.lastLine) + "Or pick your current city to return\n"),
                  std::string::npos)
            << c.cityCount;
        EXPECT_EQ(w.state.currentCity, 9) << "Cape Town is always a destination";
        // Cape Town's 1000 fare from Chiquita HQ: 10000 - 1000 = 9000.
        EXPECT_EQ(w.state.cash, 9000);
    }
}

TEST(PrintHeadlineMedium, SixPlacesToReadTheNews) {
    // Seeds whose first draw falls in each sixth of the range.
    const struct {
        uint32_t seed;
        const char* word;
    } cases[] = {{1, "BillBoard"},         {1747, "Newspaper"}, {3396, "Magazine cover"},
                 {5045, "Person's Shirt"}, {6694, "Blimp"},     {8440, "Bus"}};
    for (const auto& c : cases) {
        // Empty input is enough, because only the first draw chooses the word; the output is
        // compared whole, with no newline after it.
        Scripted run("", c.seed);
        printHeadlineMedium();
        EXPECT_EQ(run.output(), c.word);
    }
}
