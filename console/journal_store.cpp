#include "console/journal_store.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::string_view kSetAsidePrefix = "previous-";
constexpr std::string_view kJournalSuffix = ".journal";

// Whether a journal read back holds something a player may want: answers, or bytes that are
// not ours to judge (damage). A bare header, or part of one, is a game that never began.
bool holdsAGame(std::string_view bytes) {
    const JournalContents contents = readJournal(bytes);
    switch (contents.damage) {
    case JournalDamage::none:
        return !contents.answers.empty();
    case JournalDamage::empty:
    case JournalDamage::cutInHeader:
        return false;
    default:
        return true;
    }
}

// The owner as the lock's text names it: "process N", or "" when it holds no number.
std::string ownerNamed(std::string_view written) {
    const size_t digits = written.find_first_not_of("0123456789");
    const std::string_view pid = written.substr(0, digits);
    return pid.empty() ? "" : "process " + std::string(pid);
}

} // namespace

std::string setAsideName(std::time_t when, int attempt) {
    const std::tm* utc = std::gmtime(&when);
    char name[64];
    if (utc == nullptr) {
        std::snprintf(name, sizeof name, "previous-00000000-000000-%02d.journal", attempt % 100);
    } else {
        std::snprintf(name, sizeof name, "previous-%04d%02d%02d-%02d%02d%02d-%02d.journal",
                      (utc->tm_year + 1900) % 10000, utc->tm_mon + 1, utc->tm_mday, utc->tm_hour,
                      utc->tm_min, utc->tm_sec, attempt % 100);
    }
    return name;
}

bool isSetAsideName(std::string_view name) {
    return name.size() > kSetAsidePrefix.size() + kJournalSuffix.size() &&
           name.substr(0, kSetAsidePrefix.size()) == kSetAsidePrefix &&
           name.substr(name.size() - kJournalSuffix.size()) == kJournalSuffix;
}

CheckedJournal checkJournal(const std::function<FileLoad(size_t)>& load) {
    CheckedJournal checked;
    auto refused = [&](const FileLoad& loaded) {
        checked.missing = loaded.missing;
        checked.problem = loaded.problem;
        return loaded.missing || !loaded.problem.empty();
    };
    // Longer than any header: what is no journal is known from its first bytes.
    constexpr size_t kHeaderBound = 64;
    FileLoad loaded = load(kHeaderBound);
    if (refused(loaded)) {
        return checked;
    }
    const JournalContents head = readJournal(loaded.bytes);
    const bool cutByTheBound = loaded.tooLarge && (head.damage == JournalDamage::none ||
                                                   head.damage == JournalDamage::cutInHeader);
    if (head.damage != JournalDamage::none && !cutByTheBound) {
        checked.problem = describeDamage(head);
        return checked;
    }
    if (loaded.tooLarge) {
        loaded = load(kJournalBound);
        if (refused(loaded)) {
            return checked;
        }
        if (loaded.tooLarge) {
            checked.problem = "the journal is larger than 16 MiB";
            return checked;
        }
    }
    checked.bytes = std::move(loaded.bytes);
    checked.contents = readJournal(checked.bytes);
    if (checked.contents.damage != JournalDamage::none) {
        checked.problem = describeDamage(checked.contents);
        return checked;
    }
    // A write cut short leaves part of an answer at the end: the game goes on from the last
    // whole one, and the part is typed again.
    const size_t lastLineEnd = checked.contents.answers.rfind('\n');
    const size_t whole = lastLineEnd == std::string_view::npos ? 0 : lastLineEnd + 1;
    checked.contents.answers = checked.contents.answers.substr(0, whole);
    return checked;
}

JournalStore::JournalStore(JournalFolder& folder, std::time_t (*clock)(std::time_t*))
    : folder_(folder), clock_(clock) {}

Claim JournalStore::claim() {
    Claim claim;
    claim.problem = folder_.prepare();
    if (!claim.problem.empty()) {
        return claim;
    }
    std::string detail;
    switch (folder_.lock(detail)) {
    case LockOutcome::taken:
        claim.owned = true;
        break;
    case LockOutcome::heldElsewhere:
        claim.holder = ownerNamed(folder_.load("game.lock", 24).bytes);
        return claim;
    case LockOutcome::failed:
        claim.problem = folder_.path("game.lock") + ": " + detail;
        return claim;
    }
    // A run cut off while it put a new journal in place left it under its starting name: it
    // becomes the current game when there is none, else it is set aside, never lost.
    const FileLoad starting = folder_.load(kStartingJournal, kJournalBound);
    if (starting.missing || !starting.problem.empty()) {
        return claim;
    }
    if (!starting.tooLarge && !holdsAGame(starting.bytes)) {
        folder_.remove(kStartingJournal);
    } else if (folder_.load(kCurrentJournal, 0).missing) {
        folder_.rename(kStartingJournal, kCurrentJournal);
    } else {
        folder_.rename(kStartingJournal, freeSetAsideName());
    }
    return claim;
}

CheckedJournal JournalStore::loadCurrent() {
    return checkJournal([this](size_t bound) { return folder_.load(kCurrentJournal, bound); });
}

void JournalStore::beginFresh(std::string beginning, bool displace) {
    mode_ = Mode::fresh;
    beginning_ = std::move(beginning);
    displace_ = displace;
}

void JournalStore::beginContinued(std::string beginning) {
    mode_ = Mode::continued;
    beginning_ = std::move(beginning);
    name_ = kCurrentJournal;
}

void JournalStore::beginUnkept(std::string why) {
    mode_ = Mode::unkept;
    failure_ = std::move(why);
}

void JournalStore::append(std::string_view bytes) {
    if (mode_ == Mode::unkept || !failure_.empty() || cutShort_ || bytes.empty()) {
        return;
    }
    const size_t adding = (started_ ? 0 : beginning_.size()) + bytes.size();
    if (adding > kJournalBound - size_) {
        // The game goes on; its journal keeps what it has, and the end says so.
        cutShort_ = true;
        return;
    }
    if (!started_) {
        start(bytes);
        return;
    }
    const std::string error = folder_.append(bytes);
    if (!error.empty()) {
        fail(folder_.path(name_) + ": " + error);
        return;
    }
    size_ += bytes.size();
}

// The first answer: the journal is written whole under its starting name and synced, and only
// then put in place, so that a game that cannot be kept changes nothing.
bool JournalStore::start(std::string_view bytes) {
    std::string first = std::move(beginning_);
    beginning_.clear();
    first.append(bytes);
    folder_.remove(kStartingJournal); // what a run cut off at this step left: this run owns it
    std::string error = folder_.create(kStartingJournal);
    if (error.empty()) {
        error = folder_.append(first);
        if (!error.empty()) {
            folder_.close();
            folder_.remove(kStartingJournal);
        }
    }
    if (!error.empty()) {
        fail(folder_.path(kStartingJournal) + ": " + error);
        return false;
    }
    size_ = first.size();
    if (!putInPlace()) {
        return false;
    }
    started_ = true;
    pruneSetAside();
    return true;
}

bool JournalStore::putInPlace() {
    std::string error;
    name_ = kCurrentJournal;
    if (mode_ == Mode::fresh) {
        const FileLoad current = folder_.load(kCurrentJournal, kJournalBound);
        const bool unfinished = !current.missing && (current.tooLarge || !current.problem.empty() ||
                                                     holdsAGame(current.bytes));
        if (unfinished && displace_) {
            const std::string aside = freeSetAsideName();
            error = folder_.rename(kCurrentJournal, aside);
            if (error.empty()) {
                setAside_ = aside;
            }
        } else if (unfinished) {
            name_ = freeSetAsideName(); // the player's own game stays the current one
        }
    }
    if (error.empty()) {
        error = folder_.rename(kStartingJournal, name_);
        if (!error.empty() && !setAside_.empty() &&
            folder_.rename(setAside_, kCurrentJournal).empty()) {
            setAside_.clear(); // the unfinished game is the current one again
        }
    }
    if (!error.empty()) {
        folder_.close();
        folder_.remove(kStartingJournal);
        fail(folder_.path(name_) + ": " + error);
        return false;
    }
    return true;
}

// After every name taken in the same second, so that the names still sort by time.
std::string JournalStore::freeSetAsideName() {
    const std::vector<std::string> names = folder_.list();
    const std::time_t now = clock_(nullptr);
    int next = 1;
    for (int attempt = 1; attempt < 99; ++attempt) {
        if (std::find(names.begin(), names.end(), setAsideName(now, attempt)) != names.end()) {
            next = attempt + 1;
        }
    }
    return setAsideName(now, next);
}

void JournalStore::pruneSetAside() {
    std::vector<std::string> asides;
    for (std::string& name : folder_.list()) {
        if (isSetAsideName(name) && name != name_) {
            asides.push_back(std::move(name));
        }
    }
    if (asides.size() <= kSetAsideKept) {
        return;
    }
    std::sort(asides.begin(), asides.end());
    for (size_t i = 0; i + kSetAsideKept < asides.size(); ++i) {
        folder_.remove(asides[i]);
    }
}

void JournalStore::remove() {
    if (!started_) {
        if (mode_ == Mode::continued) {
            folder_.remove(kCurrentJournal); // ended within its replay: this game's, by the lock
            mode_ = Mode::unkept;
        }
        return;
    }
    // Only this game's file: the lock keeps others away, and holds() makes sure.
    if (folder_.holds(name_)) {
        folder_.remove(name_);
    }
    folder_.close();
    started_ = false;
    mode_ = Mode::unkept;
}

bool JournalStore::kept() const {
    // A resumed game is kept from the start: its journal is there.
    return (started_ || mode_ == Mode::continued) && mode_ != Mode::unkept && failure_.empty();
}

std::string JournalStore::setAside() const {
    return setAside_.empty() ? "" : folder_.path(setAside_);
}

std::string JournalStore::keptIn() const {
    return kept() && name_ != kCurrentJournal ? folder_.path(name_) : "";
}

void JournalStore::fail(const std::string& why) {
    failure_ = why;
    folder_.close();
}
