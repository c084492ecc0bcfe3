/*
 * Checks the title banner's exact layout and the intro scene that follows it, through the scripted
 * console that records output, clears, pauses and key waits. splitLines cuts printed text at each
 * newline. bannerText captures the banner on its own, so the intro's expected text can begin with
 * it rather than copy it.
 */
#include "story/banner.h"

#include "tests/support/game.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Always pushes the text after the last newline, so output that ends in '\n' gives a final empty
// string: "a\nb\n" yields "a", "b" and "".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string bannerText() {
    // A fresh scripted console for this call, so only the banner's output is returned.
    Scripted run("");
    showTitleBanner();
    return run.output();
}

} // namespace

TEST(TitleBanner, KeepsItsWidthsAndColumnsAndEndsWithTwoBlankLines) {
    Scripted run("");
    showTitleBanner();
    EXPECT_EQ(run.console.clears, 1);
    const std::vector<std::string> lines = splitLines(run.output());
    ASSERT_EQ(lines.size(), 8u); // five lines, two blank lines, nothing after the last break
    // The three middle rows are one character wider than the top and bottom borders.
    const size_t widths[] = {76, 77, 77, 77, 76};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(lines[i].size(), widths[i]) << i;
    }
    // The banner is mirrored from top to bottom.
    EXPECT_EQ(lines[0], lines[4]);
    EXPECT_EQ(lines[1], lines[3]);
    EXPECT_EQ(lines[0].substr(0, 18), "  *//*//*//*//*///");
    EXPECT_EQ(lines[1], " *//" + std::string(70, ' ') + "//*");
    // Six border characters and 26 spaces come before the title, 6 + 26 = 32; the row totals 6 +
    // 26 + 10 + 30 + 5 = 77.
    EXPECT_EQ(lines[2].find("ZANTROVELL"), 32u); // column 33
    EXPECT_EQ(lines[2],
              " /*//*" + std::string(26, ' ') + "ZANTROVELL" + std::string(30, ' ') + "*//*/");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[7], "");
}

TEST(Intro, PlaysTheWholeStoryWithTheBellsAndPauses) {
    StartedGame w;
    // Ann appears before every line the player speaks, by way of sayAs.
    w.state.playerName = "Ann";
    Scripted run("");
    playIntro(w.state);
    const std::string expected =
        bannerText() +
        "\tYou were leading a normal, pieceful life until one day...\n"
        "\tYou recieve a ransome note from Vick 'Gorvath' Pilcot\n"
        "\tNaturally, being of a conservative nature, you laugh hysterically at the\n"
        "\tname. However, just then the phone rings...\n"
        "\a\tOn the phone is none other than your granny.\n\n"
        "Ann: Hi Granny, Wassup?\n"
        "Granny: hi dear.\n"
        "Ann: How are ya? Did you that i just got this ...this... leter from this joker\n"
        "\t'gorvath' Vick!!\n"
        "Granny: um... dear...... \n"
        "\aAnn: Hello??? heellloooo....???|!!!!\n\n"
        "\aVICK: This is VICK. For your lack of respect, grannys gonna get the juicer!!\n"
        "Ann: What??? What is this??\n"
        "Ann: Hello?\n"
        "VICK: This isn't a joke!! Now, i control the black market fruit trade in Iraq. i want \n"
        "\tto control it in the USA. I have your granny, and if you don't fork \n"
        "\tover your business in 30 days, granny bites the big one!!\n\n"
        "\a\aAnn:  Granny....., i'll save you!!!! i know, i'll buy the market in Iraq! \n"
        "\t3rd world nation, can't be that expensive\n"
        "\a\a\tWhat???? Its that much???\n"
        "\twell... i'll have to have an old friend for dinner...\n\n"
        "\a\aAnn:  Hello, zibbo... how are ya, MY MAN!!\n"
        "Zibbo:   Hey man, hows it going? \n"
        "Ann:  Yeah, i've got some business for ya...\n"
        "Zibbo:   You need cash? Hold on.\n"
        "Ann:  Okay, yeah, 10000. sounds good.....eh, what is that you say?\n"
        "Ann: you think i'm a what?\n"
        "\tWhat, cause i didn't pay you back everything last time??, \n"
        "\ti promise this time. Grannys involved!!\n"
        "\tRemember thoughs cookies she'd give you???\n"
        "     Assains this time?? Fine man, i'll give you your 2000% intrest in a week!! \n"
        "Ann: Just don't expect any favors in the future!!\n";
    EXPECT_EQ(run.output(), expected);
    // Eighteen pauses, in the order the scenes make them.
    const std::vector<int32_t> pauses = {3000, 5000, 3000, 3000, 5000, 3000, 5000,  4000, 5000,
                                         3000, 6000, 5000, 7000, 6000, 5000, 12000, 5000, 9000};
    EXPECT_EQ(run.console.pauses, pauses);
    // Sums the list itself, so the total-pause check below is known to match the listed pauses.
    EXPECT_EQ(std::accumulate(pauses.begin(), pauses.end(), 0), 94000);
    EXPECT_EQ(run.console.totalPauseMillis, 94000);
    EXPECT_EQ(run.console.clears, 1); // the banner's only
    // The intro only pauses and never waits for a key.
    EXPECT_EQ(run.console.keyWaits, 0);
}
