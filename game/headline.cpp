#include "game/headline.h"

#include "console/numbers.h"
#include "console/random.h"

#include <iostream>
#include <iterator>

namespace {

// Every sentence is lead, one name, middle, the other name, tail.
struct Sentence {
    const char* lead;
    bool cityFirst;
    const char* middle;
    const char* tail;
};

// The reporters' own spelling and spacing are kept as they wrote them.
constexpr Sentence kSpikeSentences[] = {
    {"", false, " prices in ", " have risen because the pesticide group is on strike again!"},
    {"", false, " prices in ",
     " have rose because the 'Market Master' got up on the wrong side of the bed again"},
    {"", false, " prices in ",
     " have risen due to the destruction of the fruit delivery truck\tcompany!!!"},
    {"", false, " prices in ",
     " have skyrocketed due to the upcoming, nation-wide all-you-can-eat feast!!!"},
    {"Massive revolts in ", true, ", have led to a shortage of ", ""},
    {"Lighting storms accidently created by 'gorvath' have burnt all the ", false, " fields in ",
     ""},
    {"Nuclear testing in ", true, " have killed most of the city's ", ""},
    {"A high-speed-chase gone wrong destroyed ", true, "'s ", ""},
    {"", true, "'s record high temperatures have spoiled all the ", ""},
    {"", true, "'s record low temperatures have spoiled all the ", ""},
    {"A 747 had to make an emergancy landing on a ", false, " farm in ", ""},
};

constexpr Sentence kGlutSentences[] = {
    {"Record growing conditions have resulted in a surplus of", false, " in ", ""},
    {"Radiation from underground nuclear testing has resulted in record ", false, " growth in ",
     ""},
    {"", true, "'s record rain fall has resulted in large amounts of excess ", ""},
    {"", true, "'s set new record harvest of ", ""},
    {"After the all-you-can-eat feast in ", true, " the people are sick of ", ""},
    {"The revolt in ", true, " has made people sick of ", ""},
};

constexpr auto kLastSpikeSentence = static_cast<int32_t>(std::ssize(kSpikeSentences) - 1);
constexpr auto kLastGlutSentence = static_cast<int32_t>(std::ssize(kGlutSentences) - 1);

void writeSentence(const Sentence& sentence, const boundstring& fruit, const boundstring& city) {
    std::cout << sentence.lead << (sentence.cityFirst ? city : fruit) << sentence.middle
              << (sentence.cityFirst ? fruit : city) << sentence.tail;
}

bool insideTables(int32_t fruit, int32_t city) {
    return fruit >= 0 && fruit < kFruitTotal && city >= 0 && city < kCityTotal;
}

} // namespace

void makeHeadline(const GameState& state, const FruitTable& fruits, CityTable& cities,
                  HeadlineGrid& grid, int32_t day) {
    grid[0].noHeadline = randomInt(0, 1) != 0 ? 1 : 0;
    if (grid[0].noHeadline == 1) {
        printHeadline(fruits, cities, grid, state, 0, 0);
        return;
    }

    // The city is drawn against the fruit count and the fruit against the city count, from 1:
    // that is how the news has always picked its victims, so fruit 0 never makes the papers.
    const int32_t city = randomInt(0, tableCount(state.fruitCount) - 1);
    const int32_t fruit = randomInt(1, tableCount(state.cityCount) - 1);
    const auto c = static_cast<size_t>(city);
    const auto f = static_cast<size_t>(fruit);

    grid[c].spike[f] = randomInt(0, 1) != 0 ? 1 : 0;
    grid[c].settled[f] = 0;
    // A shocked price ignores the fruit's limits while the shock lasts.
    cities[c].price[f] = grid[c].spike[f] == 1 ? randomInt(1000, 10000) : randomInt(1, 10);
    grid[c].expiryDay[f] = randomInt(saturatingAdd(day, 1), saturatingAdd(day, 7));

    std::cout << "sweet" << std::endl;
    printHeadline(fruits, cities, grid, state, fruit, city);
}

void printHeadline(const FruitTable& fruits, const CityTable& cities, const HeadlineGrid& grid,
                   const GameState& /*state*/, int32_t fruit, int32_t city) {
    // Only makeHeadline calls this, with cells inside the tables; anything else is no news
    // rather than a read past the end.
    const bool news = insideTables(fruit, city) && grid[static_cast<size_t>(city)].noHeadline == 0;
    const auto c = static_cast<size_t>(news ? city : 0);
    const auto f = static_cast<size_t>(news ? fruit : 0);
    if (news && grid[c].spike[f] == 1) {
        writeSentence(kSpikeSentences[randomInt(0, kLastSpikeSentence)], fruits[f].name,
                      cities[c].name);
    } else if (news && grid[c].spike[f] == 0) {
        writeSentence(kGlutSentences[randomInt(0, kLastGlutSentence)], fruits[f].name,
                      cities[c].name);
    } else {
        std::cout << " Blah, blah, blah, blah ";
    }
    std::cout << std::endl;
}
