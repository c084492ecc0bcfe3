// The journal store's rules, over a folder in memory that fails on order: one owner, nothing of
// an unfinished game lost to a new one that cannot write, no partial answer glued to the next,
// and journals from elsewhere read with a bound.
#include "console/journal_store.h"

#include "tests/support/memory_folder.h"

#include <gtest/gtest.h>

namespace {

// Has the same shape as std::time but always gives one fixed moment, so the names of set-aside
// journals can be worked out in the checks with setAsideName(fixedClock(nullptr), n).
std::time_t fixedClock(std::time_t* into) {
    const std::time_t when = 1765600000; // 2025-12-13 04:26:40 UTC
    // A null pointer only skips the store into it, which is how the checks call it.
    if (into != nullptr) {
        *into = when;
    }
    return when;
}

// A version-1 header with seed 7 and three whole answers; the tests put it in the folder as the
// unfinished game and check that it survives byte for byte.
const std::string kUnfinished = "zantrovell journal 1\nseed 7\nAnn\ngrumbelo\n3\n";

// Claims the folder as soon as the store exists; store must be declared before claim, because
// members are initialized in declaration order and claim is built from store.claim().
struct StoreRun {
    explicit StoreRun(MemoryFolder& folder) : store(folder, fixedClock), claim(store.claim()) {}
    JournalStore store;
    Claim claim;
};

} // namespace

// Each fault keeps the new game from ever being fully written or put in place; once the store is
// gone, the folder must hold only the original journal.
TEST(JournalStore, ANewGameThatCannotWriteLeavesTheUnfinishedGameCurrent) {
    const std::string header = journalHeader(99);
    const std::string first = "Bo\n";
    // spaceLeft -1 means no limit; a nonzero failingSync or failingRename picks which call of that
    // kind fails, the cases naming rename 1 as setting aside and rename 2 as putting in place.
    struct Fault {
        std::string name;
        long long spaceLeft = -1;
        int failingSync = 0;
        int failingRename = 0;
    };
    std::vector<Fault> faults;
    // The disk fills at each byte count from 0 up to one short of the header plus the first
    // answer, so no prefix of the new game is ever whole.
    for (size_t bytes = 0; bytes < header.size() + first.size(); ++bytes) {
        faults.push_back({"disk full after " + std::to_string(bytes) + " bytes",
                          static_cast<long long>(bytes), 0, 0});
    }
    faults.push_back({"sync fails", -1, 1, 0});
    faults.push_back({"setting aside fails", -1, 0, 1});
    faults.push_back({"putting in place fails", -1, 0, 2});
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        MemoryFolder folder;
        folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished);
        folder.spaceLeft = fault.spaceLeft;
        folder.failingSync = fault.failingSync;
        folder.failingRename = fault.failingRename;
        {
            StoreRun run(folder);
            ASSERT_TRUE(run.claim.owned);
            // The true argument is the typed-answers case, the one in which a new game would push
            // the unfinished journal aside.
            run.store.beginFresh(header, true);
            run.store.append(first);
            run.store.append("nope\n"); // nothing more once it has failed
            EXPECT_FALSE(run.store.kept());
            EXPECT_NE(run.store.failure(), "");
            // An empty result means no journal was set aside, so the unfinished game never moved.
            EXPECT_EQ(run.store.setAside(), "");
            run.store.remove(); // the booth: nothing of this game to remove
        }
        // Nothing but the unfinished game is left, and it resumes as it was.
        EXPECT_EQ(folder.files.size(), 1u);
        EXPECT_EQ(folder.contents("game.journal"), kUnfinished);
        // A second store over the same folder must load the unfinished answers, so nothing the
        // failed run left confuses the next run.
        StoreRun next(folder);
        EXPECT_EQ(next.store.loadCurrent().contents.answers, "Ann\ngrumbelo\n3\n");
    }
}

// Appending to a resumed journal with the disk full must leave the file exactly as it was loaded
// and leave no game.journal.new behind.
TEST(JournalStore, AResumedGameThatCannotWriteKeepsItsJournalAsItWas) {
    // The limit runs two past kUnfinished's size, so the loop also covers room for the whole old
    // journal but not for all of its next answer.
    for (size_t bytes = 0; bytes < kUnfinished.size() + 2; ++bytes) {
        MemoryFolder folder;
        folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished);
        folder.spaceLeft = static_cast<long long>(bytes);
        StoreRun run(folder);
        const CheckedJournal current = run.store.loadCurrent();
        run.store.beginContinued(current.bytes);
        run.store.append("2\n");
        EXPECT_FALSE(run.store.kept()) << bytes;
        EXPECT_EQ(folder.contents("game.journal"), kUnfinished) << bytes;
        EXPECT_EQ(folder.files.count("game.journal.new"), 0u) << bytes;
    }
}

TEST(JournalStore, APartialLastAnswerIsDroppedAndNeverGluedToTheNext) {
    MemoryFolder folder;
    // The journal ends in "500" with no newline: an answer cut partway through its line.
    folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished + "500");
    StoreRun run(folder);
    const CheckedJournal current = run.store.loadCurrent();
    // Only whole lines count as answers, so the partial "500" is dropped.
    EXPECT_EQ(current.contents.answers, "Ann\ngrumbelo\n3\n");
    // Continuing from the header and the whole answers means the next answer follows "3\n"
    // directly instead of joining "500" into "500500000\n".
    run.store.beginContinued(journalHeader(current.contents.seed) +
                             std::string(current.contents.answers));
    run.store.append("500000\n");
    EXPECT_EQ(folder.contents("game.journal"), kUnfinished + "500000\n");
    EXPECT_TRUE(run.store.kept());
}

// Another process holds the lock; the store must report it and leave the journal and the lock file
// untouched.
TEST(JournalStore, AGameOpenElsewhereIsNeitherTakenOverNorTouched) {
    MemoryFolder folder;
    folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished);
    // The lock file holds the holder's process number, which the claim reports as "process 4242".
    folder.files["game.lock"] = std::make_shared<std::string>("4242\n");
    folder.lockedElsewhere = true;
    StoreRun run(folder);
    EXPECT_FALSE(run.claim.owned);
    EXPECT_EQ(run.claim.holder, "process 4242");
    // The reason given here is what failure() reports later; the append and remove after it change
    // nothing in the folder.
    run.store.beginUnkept("open elsewhere");
    run.store.append("Bo\n");
    run.store.remove();
    EXPECT_FALSE(run.store.kept());
    EXPECT_EQ(run.store.failure(), "open elsewhere");
    EXPECT_EQ(folder.files.size(), 2u);
    EXPECT_EQ(folder.contents("game.journal"), kUnfinished);
    EXPECT_EQ(folder.contents("game.lock"), "4242\n");
}

TEST(JournalStore, ARunWhoseAnswersAreNotTypedNeverPushesThePlayersGameAside) {
    MemoryFolder folder;
    folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished);
    StoreRun piped(folder);
    // The false argument is for answers that are not typed: this game goes to a set-aside name of
    // its own, and the player's game.journal stays in place.
    piped.store.beginFresh(journalHeader(42), false);
    piped.store.append("bob\n");
    EXPECT_TRUE(piped.store.kept());
    EXPECT_EQ(piped.store.setAside(), "");
    // keptIn is the folder's "mem/" prefix plus the first set-aside name for the fixed clock.
    EXPECT_EQ(piped.store.keptIn(), "mem/" + setAsideName(fixedClock(nullptr), 1));
    EXPECT_EQ(folder.contents("game.journal"), kUnfinished);
    EXPECT_EQ(folder.contents(setAsideName(fixedClock(nullptr), 1)), journalHeader(42) + "bob\n");
    // Its booth removes its own file only.
    piped.store.remove();
    // Only the player's journal remains once the piped game's own file is removed.
    EXPECT_EQ(folder.files.size(), 1u);
    EXPECT_EQ(folder.contents("game.journal"), kUnfinished);
}

TEST(JournalStore, GamesSetAsideAreKeptNewestTenAtLeast) {
    MemoryFolder folder;
    // In each of the twelve rounds, game.journal holds a game with seed equal to the round, and a
    // new typed game sets it aside under the next number, game + 1.
    for (int game = 0; game < 12; ++game) {
        folder.files["game.journal"] =
            std::make_shared<std::string>(journalHeader(static_cast<uint32_t>(game)) + "x\n");
        StoreRun run(folder);
        run.store.beginFresh(journalHeader(100), true);
        run.store.append("y\n");
        // All names share the clock's one second, so only the sequence number tells them apart:
        // round 0 gives number 1 and round 11 gives 12.
        EXPECT_EQ(run.store.setAside(), "mem/" + setAsideName(fixedClock(nullptr), game + 1));
    }
    std::vector<std::string> asides;
    for (const auto& file : folder.files) {
        if (isSetAsideName(file.first)) {
            asides.push_back(file.first);
        }
    }
    // After twelve set-asides only kSetAsideKept remain, so the older ones have been pruned.
    ASSERT_EQ(asides.size(), kSetAsideKept);
    // The newest games are kept: the last one set aside was seed 11's.
    EXPECT_EQ(folder.contents(asides.back()), journalHeader(11) + "x\n");
}

// Each block rebuilds what a run cut partway through a change would leave, and checks that
// constructing a store is enough to settle it.
TEST(JournalStore, WhatARunCutOffMidChangeLeftIsNeverLost) {
    const std::string starting = journalHeader(5) + "Cy\n";
    {
        MemoryFolder folder; // cut between setting aside and putting in place
        // Only the .new file is there, because the old journal was already set aside, so the new
        // file becomes game.journal.
        folder.files["game.journal.new"] = std::make_shared<std::string>(starting);
        StoreRun run(folder);
        EXPECT_EQ(folder.contents("game.journal"), starting);
        EXPECT_EQ(folder.files.size(), 1u);
    }
    {
        MemoryFolder folder; // cut before setting aside
        folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished);
        // Both files are there: the new game is set aside under the first set-aside name, and the
        // unfinished journal stays current.
        folder.files["game.journal.new"] = std::make_shared<std::string>(starting);
        StoreRun run(folder);
        EXPECT_EQ(folder.contents("game.journal"), kUnfinished);
        EXPECT_EQ(folder.contents(setAsideName(fixedClock(nullptr), 1)), starting);
    }
    {
        MemoryFolder folder; // cut inside its first write: nothing of a game
        folder.files["game.journal"] = std::make_shared<std::string>(kUnfinished);
        // A .new file holding only part of a header holds no game, so it is dropped and only
        // game.journal remains.
        folder.files["game.journal.new"] = std::make_shared<std::string>("zantrovell jou");
        StoreRun run(folder);
        EXPECT_EQ(folder.files.size(), 1u);
    }
}

TEST(JournalStore, AJournalStopsGrowingAtItsBound) {
    MemoryFolder folder;
    StoreRun run(folder);
    run.store.beginFresh(journalHeader(1), true);
    run.store.append("Ann\n");
    // Seventeen 1 MiB blocks on top of the header pass the bound, which the next test reports as
    // 16 MiB.
    const std::string block(1 << 20, 'x');
    for (int i = 0; i < 17; ++i) {
        run.store.append(block);
    }
    // The journal stops growing but stays kept, and the final check shows it still loads with no
    // problem.
    EXPECT_TRUE(run.store.cutShort());
    EXPECT_TRUE(run.store.kept());
    EXPECT_LE(folder.contents("game.journal").size(), kJournalBound);
    EXPECT_EQ(run.store.loadCurrent().problem, "");
}

// Each journal is read through checkJournal's loader; the largest bound it asks for must stay
// within kJournalBound, so an oversized file is never asked for whole.
TEST(JournalStore, CraftedJournalsAreRefusedInOneLine) {
    const struct {
        std::string bytes;
        std::string problem;
        std::string answers;
    } cases[] = {
        {std::string(1000, '\0'), "not a zantrovell journal", ""},
        {"zantrovell journal 1\nseed 3\n" + std::string(kJournalBound, 'x'),
         "the journal is larger than 16 MiB", ""},
        {"zantrovell journal 1\nseed 3\nAnn\n50", "", "Ann\n"},
        {"zantrovell journal 1\nseed 3\n\x1b]2;TITLE\a\n", "", "\x1b]2;TITLE\a\n"},
        {"", "the journal is empty", ""},
    };
    // The trailing "50" with no newline is dropped as a partial answer, while an escape sequence
    // inside a whole answer is kept as raw bytes.
    for (const auto& c : cases) {
        MemoryFolder folder;
        folder.files["x"] = std::make_shared<std::string>(c.bytes);
        size_t largestRead = 0;
        // Records each bound checkJournal asks for, then loads at most that many bytes of x.
        const CheckedJournal checked = checkJournal([&](size_t bound) {
            largestRead = std::max(largestRead, bound);
            return folder.load("x", bound);
        });
        EXPECT_EQ(checked.problem, c.problem) << c.bytes.substr(0, 40);
        EXPECT_EQ(checked.contents.answers, c.answers) << c.bytes.substr(0, 40);
        EXPECT_LE(largestRead, kJournalBound);
    }
}
