// Where a game's journal is kept, and every rule about it, the same on every platform: one
// owner for the current game, nothing of an unfinished game lost to a new one, a bound on the
// size. The platforms provide only a folder's primitives (journal_folder.h).
//
// A folder holds the current game, game.journal, owned by the run that holds the folder's lock;
// the games set aside, previous-<UTC time>.journal, the newest kSetAsideKept of them; and for a
// moment game.journal.new, a new game's journal until its first answer is on the disk.
#pragma once

#include "console/journal.h"
#include "console/journal_folder.h"

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

inline constexpr const char* kCurrentJournal = "game.journal";
inline constexpr const char* kStartingJournal = "game.journal.new";
// A journal is never extended past this, and one larger is never read: a 30-day game is a few
// kilobytes, so only damage or a hostile file comes near it.
inline constexpr size_t kJournalBound = 16u << 20;
inline constexpr size_t kSetAsideKept = 10;

// The name a game set aside at the given time takes; attempt > 1 when that name is taken. Such
// names sort by time.
std::string setAsideName(std::time_t when, int attempt);
bool isSetAsideName(std::string_view name);

// What the lock said, at the start of a run.
struct Claim {
    bool owned = false;
    std::string holder;  // who has the game open elsewhere, "" when the system does not say
    std::string problem; // the folder cannot be used at all
};

// A journal read from a folder or a file, checked: the header first, then, when it is one,
// the rest within the bound. On damage, problem says what, in a few words.
struct CheckedJournal {
    std::string bytes;
    JournalContents contents; // a view into bytes
    std::string problem;
    bool missing = false;
};

// Reads and checks a journal through load(bound), which reads at most bound bytes of it. The
// header comes first, so that a file of any size that is no journal costs nothing more.
CheckedJournal checkJournal(const std::function<FileLoad(size_t)>& load);

class JournalStore : public JournalSink {
  public:
    explicit JournalStore(JournalFolder& folder, std::time_t (*clock)(std::time_t*) = std::time);

    // Takes the lock of the folder's current game, and puts right what a run cut off in the
    // middle of a change left behind.
    Claim claim();
    // The current game, for --resume; the claim comes first.
    CheckedJournal loadCurrent();

    // A new game (or one brought from elsewhere), begun with these bytes: a header and maybe
    // answers. Nothing is written until its first answer; then it becomes the current game and
    // an unfinished one there is set aside. displace: false for a run that must not push the
    // player's own game aside (its input is not a terminal): when there is one, the new game
    // is kept as a game set aside instead.
    void beginFresh(std::string beginning, bool displace);
    // The current game, resumed: at its first new answer it is written again from these bytes
    // (its whole answers), so that a partial answer at its end is gone.
    void beginContinued(std::string beginning);
    // A game that is played but kept nowhere, and why.
    void beginUnkept(std::string why);

    void append(std::string_view bytes) override;
    void remove() override;
    bool kept() const override;
    std::string failure() const override { return failure_; }
    std::string keptIn() const override;
    std::string setAside() const override;
    bool cutShort() const override { return cutShort_; }

  private:
    bool start(std::string_view bytes);
    bool putInPlace();
    std::string freeSetAsideName();
    void pruneSetAside();
    void fail(const std::string& why);

    enum class Mode { unkept, fresh, continued };
    JournalFolder& folder_;
    std::time_t (*clock_)(std::time_t*);
    Mode mode_ = Mode::unkept;
    bool displace_ = true;
    bool started_ = false; // the first answer is on the disk
    bool cutShort_ = false;
    std::string beginning_;
    std::string name_; // what the file this game is kept in is called
    size_t size_ = 0;
    std::string failure_;
    std::string setAside_;
};
