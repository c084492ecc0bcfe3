// The journal's files on POSIX: where they are, their modes, the previous game kept, links
// refused, and a folder that cannot be written.
#include "console/journal_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// XDG_STATE_HOME (and HOME) pointed at a fresh folder for one test, then put back.
class StateHome : public ::testing::Test {
  protected:
    void SetUp() override {
        char name[] = "/tmp/zantrovell-journal-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        saveVariable("XDG_STATE_HOME", savedState, hadState);
        saveVariable("HOME", savedHome, hadHome);
        setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
        setenv("HOME", (root + "/home").c_str(), 1);
        folder = root + "/state/zantrovell";
        journal = folder + "/game.journal";
        previous = folder + "/previous.journal";
    }
    void TearDown() override {
        restoreVariable("XDG_STATE_HOME", savedState, hadState);
        restoreVariable("HOME", savedHome, hadHome);
        ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
    }

    static void saveVariable(const char* name, std::string& value, bool& had) {
        const char* now = std::getenv(name);
        had = now != nullptr;
        value = had ? now : "";
    }
    static void restoreVariable(const char* name, const std::string& value, bool had) {
        if (had) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::string root, folder, journal, previous;
    std::string savedState, savedHome;
    bool hadState = false, hadHome = false;
};

} // namespace

TEST_F(StateHome, ANewGameWritesNothingUntilItsFirstAnswerThenAPrivateFile) {
    auto sink = newJournal(journalHeader(9));
    EXPECT_FALSE(exists(folder));
    EXPECT_FALSE(sink->kept());
    sink->append("Ann\n");
    sink->append("grumbelo\n");
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 9\nAnn\ngrumbelo\n");
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(journal), 0600u);
    EXPECT_TRUE(sink->kept());
    EXPECT_EQ(sink->failure(), "");

    const LoadedJournal loaded = loadJournal("");
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.name, journal);
    EXPECT_EQ(loaded.bytes, contentsOf(journal));

    sink->remove();
    EXPECT_FALSE(exists(journal));
    EXPECT_FALSE(sink->kept());
    EXPECT_TRUE(loadJournal("").missing);
}

TEST_F(StateHome, ANewGameKeepsTheUnfinishedOneAsThePrevious) {
    newJournal(journalHeader(1))->append("first\n");
    auto second = newJournal(journalHeader(2));
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 1\nfirst\n");
    second->append("second\n");
    EXPECT_EQ(contentsOf(previous), "zantrovell journal 1\nseed 1\nfirst\n");
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 2\nsecond\n");
    // Finishing the new game leaves the previous one alone.
    second->remove();
    EXPECT_TRUE(exists(previous));
}

TEST_F(StateHome, FinishingAGameNeverRemovesTheJournalOfAGameStartedSince) {
    auto first = newJournal(journalHeader(1));
    first->append("first\n");
    auto second = newJournal(journalHeader(2));
    second->append("second\n");
    first->remove(); // its journal had become the previous one
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 2\nsecond\n");
    EXPECT_FALSE(exists(previous));
}

TEST_F(StateHome, AResumedGameAddsToItsJournalAndTheBoothRemovesIt) {
    newJournal(journalHeader(3))->append("Ann\n");
    auto resumed = continuedJournal();
    EXPECT_TRUE(resumed->kept());
    resumed->append("2\n");
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 3\nAnn\n2\n");
    resumed->remove();
    EXPECT_FALSE(exists(journal));
}

TEST_F(StateHome, WithoutXdgStateHomeTheJournalIsInTheHomesLocalState) {
    unsetenv("XDG_STATE_HOME");
    newJournal(journalHeader(4))->append("x\n");
    EXPECT_TRUE(exists(root + "/home/.local/state/zantrovell/game.journal"));
    EXPECT_EQ(modeOf(root + "/home/.local/state"), 0700u);

    // A relative XDG_STATE_HOME is to be ignored.
    setenv("XDG_STATE_HOME", "relative", 1);
    EXPECT_EQ(loadJournal("").name, root + "/home/.local/state/zantrovell/game.journal");
}

TEST_F(StateHome, LinksAreNotFollowed) {
    ASSERT_EQ(mkdir((root + "/state").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root + "/elsewhere").c_str(), 0700), 0);
    write(root + "/elsewhere/target", "zantrovell journal 1\nseed 5\n");

    // The journal a link: not read, not written through.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(symlink((root + "/elsewhere/target").c_str(), journal.c_str()), 0);
    const LoadedJournal loaded = loadJournal("");
    EXPECT_FALSE(loaded.missing);
    EXPECT_NE(loaded.problem, "");
    auto resumed = continuedJournal();
    resumed->append("more\n");
    EXPECT_NE(resumed->failure(), "");
    EXPECT_EQ(contentsOf(root + "/elsewhere/target"), "zantrovell journal 1\nseed 5\n");

    // The folder a link: refused as well.
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    ASSERT_EQ(symlink((root + "/elsewhere").c_str(), folder.c_str()), 0);
    auto fresh = newJournal(journalHeader(6));
    fresh->append("Ann\n");
    EXPECT_NE(fresh->failure(), "");
    EXPECT_FALSE(fresh->kept());
    EXPECT_FALSE(exists(root + "/elsewhere/game.journal"));
}

TEST_F(StateHome, AFolderThatCannotBeWrittenIsAFailureNamedOnce) {
    // A file where the folder should be: fails the same for every user, root included.
    write(root + "/state", "not a folder");
    auto sink = newJournal(journalHeader(7));
    sink->append("Ann\n");
    sink->append("grumbelo\n");
    EXPECT_FALSE(sink->kept());
    EXPECT_EQ(sink->failure(), root + "/state/zantrovell: Not a directory");
    sink->remove(); // harmless
    EXPECT_EQ(contentsOf(root + "/state"), "not a folder");

    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    auto nowhere = newJournal(journalHeader(8));
    nowhere->append("Ann\n");
    EXPECT_EQ(nowhere->failure(), "neither XDG_STATE_HOME nor HOME is set");
    EXPECT_TRUE(loadJournal("").missing);
}

TEST_F(StateHome, AGivenFileIsReadAsItIs) {
    write(root + "/copy.journal", "zantrovell journal 1\nseed 8\nAnn\n");
    const LoadedJournal loaded = loadJournal(root + "/copy.journal");
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.bytes, "zantrovell journal 1\nseed 8\nAnn\n");
    const LoadedJournal none = loadJournal(root + "/none.journal");
    EXPECT_FALSE(none.missing); // a file named and not there is a problem, not "nothing"
    EXPECT_EQ(none.problem, "No such file or directory");
}
