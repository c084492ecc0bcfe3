// The journal's folder on POSIX under the store: where it is, its modes, the lock, links
// refused, a folder that cannot be written, and files that are no journal refused unread.
#include "console/journal_store.h"
#include "console/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string, since
// inserting an unopened stream's buffer copies nothing.
std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// lstat makes a symbolic link count as existing even when its target does not, because the link
// itself is examined and never followed.
bool exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Keeps only the permission bits, setuid, setgid and sticky included, so results compare directly
// with 0700 or 0600; a failed lstat records a test failure naming the path and returns the zeroed
// mode.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// XDG_STATE_HOME (and HOME) pointed at a fresh folder for one test, then put back.
class StateHome : public ::testing::Test {
  protected:
    // mkdtemp replaces the XXXXXX in place and creates the folder with mode 0700. Both variables
    // are saved before either is overwritten, so TearDown can put back exactly what was there,
    // absence included.
    void SetUp() override {
        char name[] = "/tmp/zantrovell-journal-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root = name;
        saveVariable("XDG_STATE_HOME", savedState, hadState);
        saveVariable("HOME", savedHome, hadHome);
        setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
        setenv("HOME", (root + "/home").c_str(), 1);
        // The paths the store is expected to use under XDG_STATE_HOME; tests compare against these
        // rather than asking the store.
        folder = root + "/state/zantrovell";
        journal = folder + "/game.journal";
    }
    // The variables are restored before the tree is deleted; the single quotes keep the path one
    // argument to the shell.
    void TearDown() override {
        restoreVariable("XDG_STATE_HOME", savedState, hadState);
        restoreVariable("HOME", savedHome, hadHome);
        ASSERT_EQ(std::system(("rm -rf '" + root + "'").c_str()), 0);
    }

    // Keeps whether the variable was set apart from its value, so an unset variable is unset again
    // rather than set to an empty string.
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

    // Truncates any existing file and writes the bytes verbatim; the temporary stream is flushed
    // and closed at the end of the statement.
    static void write(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // A run's folder and store, as runProgram makes them.
    struct StoreRun {
        // Members are initialised in declaration order, so the folder exists before the store that
        // refers to it and the claim is taken only once the store is built. Destroying a StoreRun
        // ends the run, which OneRunOwnsTheGameUntilItEnds relies on to let the lock go.
        std::unique_ptr<JournalFolder> folder = journalFolder("");
        JournalStore store{*folder};
        Claim claim = store.claim();
    };

    // The names in the folder that are games set aside.
    std::vector<std::string> setAside() const {
        // Lists through a separate folder object, prepared first, so the answer does not depend on
        // any run's state; only names isSetAsideName accepts are kept, in the order list() gives
        // them.
        std::vector<std::string> names;
        const auto listed = journalFolder("");
        listed->prepare();
        for (const std::string& name : listed->list()) {
            if (isSetAsideName(name)) {
                names.push_back(name);
            }
        }
        return names;
    }

    std::string root, folder, journal;
    std::string savedState, savedHome;
    bool hadState = false, hadHome = false;
};

} // namespace

TEST_F(StateHome, ANewGameWritesNothingUntilItsFirstAnswerThenAPrivateFile) {
    {
        StoreRun run;
        ASSERT_TRUE(run.claim.owned) << run.claim.problem;
        // beginFresh alone creates no file: the journal appears with the first append and then
        // holds the header followed by each answer in order, while folder, journal and lock all
        // get owner-only modes.
        run.store.beginFresh(journalHeader(9), true);
        EXPECT_FALSE(exists(journal));
        EXPECT_FALSE(run.store.kept());
        run.store.append("Ann\n");
        run.store.append("grumbelo\n");
        EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 9\nAnn\ngrumbelo\n");
        EXPECT_EQ(modeOf(folder), 0700u);
        EXPECT_EQ(modeOf(journal), 0600u);
        EXPECT_EQ(modeOf(folder + "/game.lock"), 0600u);
        EXPECT_TRUE(run.store.kept());
        EXPECT_EQ(run.store.failure(), "");
        EXPECT_EQ(run.store.keptIn(), "");
    }
    // The first StoreRun has been destroyed, so this one can claim; loadCurrent gives both the raw
    // bytes and the answers that follow the header.
    StoreRun again;
    const CheckedJournal loaded = again.store.loadCurrent();
    EXPECT_EQ(loaded.problem, "");
    EXPECT_EQ(loaded.bytes, contentsOf(journal));
    EXPECT_EQ(loaded.contents.answers, "Ann\ngrumbelo\n");

    // Continuing from the loaded bytes and then removing deletes the file, so the next load
    // reports it missing rather than empty.
    again.store.beginContinued(loaded.bytes);
    again.store.append("2\n");
    again.store.remove();
    EXPECT_FALSE(exists(journal));
    EXPECT_FALSE(again.store.kept());
    EXPECT_TRUE(again.store.loadCurrent().missing);
}

TEST_F(StateHome, ANewGameSetsTheUnfinishedOneAsideUnderANameThatSortsByTime) {
    {
        StoreRun first;
        first.store.beginFresh(journalHeader(1), true);
        first.store.append("first\n");
    }
    StoreRun second;
    // The unfinished journal is still the old game after beginFresh; only after the new game's
    // first append is it moved aside and replaced.
    second.store.beginFresh(journalHeader(2), true);
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 1\nfirst\n");
    second.store.append("second\n");
    const std::vector<std::string> asides = setAside();
    ASSERT_EQ(asides.size(), 1u);
    // setAside() returns the full path the old journal was moved to, and the moved file keeps mode
    // 0600.
    EXPECT_EQ(second.store.setAside(), folder + "/" + asides[0]);
    EXPECT_EQ(contentsOf(folder + "/" + asides[0]), "zantrovell journal 1\nseed 1\nfirst\n");
    EXPECT_EQ(modeOf(folder + "/" + asides[0]), 0600u);
    EXPECT_EQ(contentsOf(journal), "zantrovell journal 1\nseed 2\nsecond\n");
    // Finishing the new game leaves the one set aside alone.
    second.store.remove();
    EXPECT_EQ(setAside(), asides);
    // Names order first by the first argument and then by the second, so listing them in name
    // order is listing them in time order.
    EXPECT_LT(setAsideName(1000, 1), setAsideName(1000, 2));
    EXPECT_LT(setAsideName(1000, 2), setAsideName(1001, 1));
}

TEST_F(StateHome, OneRunOwnsTheGameUntilItEnds) {
    auto owner = std::make_unique<StoreRun>();
    ASSERT_TRUE(owner->claim.owned);
    owner->store.beginFresh(journalHeader(1), true);
    owner->store.append("mine\n");
    {
        // A second open of the lock is refused as another process's would be, and named.
        StoreRun other;
        EXPECT_FALSE(other.claim.owned);
        EXPECT_EQ(other.claim.problem, "");
        // Losing the claim to a live owner is not a problem: problem stays empty while holder
        // names the locking process, here the test process itself.
        EXPECT_EQ(other.claim.holder, "process " + std::to_string(getpid()));
    }
    owner.reset(); // the owner's end lets the lock go
    StoreRun next;
    EXPECT_TRUE(next.claim.owned);
    // What the owner wrote outlives the owner and becomes the next run's current journal.
    EXPECT_EQ(next.store.loadCurrent().bytes, "zantrovell journal 1\nseed 1\nmine\n");
}

TEST_F(StateHome, WithoutXdgStateHomeTheJournalIsInTheHomesLocalState) {
    unsetenv("XDG_STATE_HOME");
    {
        StoreRun run;
        run.store.beginFresh(journalHeader(4), true);
        run.store.append("x\n");
    }
    // With XDG_STATE_HOME unset the folder falls under HOME/.local/state, and the state folder
    // created on the way is owner-only too.
    EXPECT_TRUE(exists(root + "/home/.local/state/zantrovell/game.journal"));
    EXPECT_EQ(modeOf(root + "/home/.local/state"), 0700u);

    // A relative XDG_STATE_HOME is to be ignored.
    setenv("XDG_STATE_HOME", "relative", 1);
    // path() only builds a name, so the fallback can be checked without another run touching the
    // disk.
    EXPECT_EQ(journalFolder("")->path("game.journal"),
              root + "/home/.local/state/zantrovell/game.journal");
}

TEST_F(StateHome, LinksAreNotFollowed) {
    ASSERT_EQ(mkdir((root + "/state").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((root + "/elsewhere").c_str(), 0700), 0);
    write(root + "/elsewhere/target", "zantrovell journal 1\nseed 5\nAnn\n");

    // The journal a link: not read, and not replaced through.
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // The journal's own name is a symbolic link to a file that reads as a valid journal.
    ASSERT_EQ(symlink((root + "/elsewhere/target").c_str(), journal.c_str()), 0);
    {
        StoreRun run;
        const CheckedJournal loaded = run.store.loadCurrent();
        EXPECT_FALSE(loaded.missing);
        // The link is reported as present but refused, not as missing.
        EXPECT_EQ(loaded.problem, "a symbolic link, which is not followed");
    }
    // The link's target is byte for byte unchanged after the run ends.
    EXPECT_EQ(contentsOf(root + "/elsewhere/target"), "zantrovell journal 1\nseed 5\nAnn\n");

    // The folder a link: refused as well.
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
    // Now the game folder itself is a link: the claim fails with a problem and no lock file
    // appears in the link's target.
    ASSERT_EQ(symlink((root + "/elsewhere").c_str(), folder.c_str()), 0);
    StoreRun run;
    EXPECT_FALSE(run.claim.owned);
    EXPECT_NE(run.claim.problem, "");
    EXPECT_FALSE(exists(root + "/elsewhere/game.lock"));
}

TEST_F(StateHome, AFolderThatCannotBeWrittenIsAProblemNamedOnce) {
    // A file where the folder should be: fails the same for every user, root included.
    write(root + "/state", "not a folder");
    StoreRun run;
    EXPECT_FALSE(run.claim.owned);
    // The problem is the path that could not be made, a colon, and the system's error text.
    EXPECT_EQ(run.claim.problem, root + "/state/zantrovell: Not a directory");
    EXPECT_EQ(contentsOf(root + "/state"), "not a folder");

    // With neither variable set there is nowhere to put the folder at all, a problem of its own
    // rather than a failed path.
    unsetenv("XDG_STATE_HOME");
    unsetenv("HOME");
    StoreRun nowhere;
    EXPECT_EQ(nowhere.claim.problem, "neither XDG_STATE_HOME nor HOME is set");
}

TEST_F(StateHome, FilesThatAreNoJournalAreRefusedQuicklyAndUnread) {
    const auto check = [](const std::string& path) {
        // checkJournal takes a loader given a size bound, so the same checks run on any named file
        // and not only on the store's journal.
        return checkJournal([&path](size_t bound) { return loadNamedFile(path, bound); });
    };
    write(root + "/copy.journal", "zantrovell journal 1\nseed 8\nAnn\n");
    EXPECT_EQ(check(root + "/copy.journal").contents.answers, "Ann\n");
    EXPECT_TRUE(check(root + "/none.journal").missing);

    // Sparse files of 2 GiB, one no journal and one past the bound (bench/ times these).
    const auto sparse = [&](const std::string& name, const std::string& start) {
        write(root + "/" + name, start);
        // truncate extends the file to 2 GiB without writing data, so it is quick to make and its
        // first bytes stay as written.
        EXPECT_EQ(truncate((root + "/" + name).c_str(), off_t{2} << 30), 0);
        return root + "/" + name;
    };
    ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string problem;
    } refused[] = {
        {"/dev/zero", "not a plain file"},
        {root + "/fifo", "not a plain file"}, // no writer: opening it must not wait
        {root, "not a plain file"},
        {sparse("huge", "MZ"), "not a zantrovell journal"},
        {sparse("huge.journal", "zantrovell journal 1\nseed 1\nAnn\n"),
         "the journal is larger than 16 MiB"},
    };
    // Devices, FIFOs and folders are refused by their type; of the two huge files, the one whose
    // start is no journal is refused on its first bytes, and the one that starts like a journal is
    // refused for exceeding 16 MiB.
    for (const auto& c : refused) {
        EXPECT_EQ(check(c.path).problem, c.problem) << c.path;
    }
}
