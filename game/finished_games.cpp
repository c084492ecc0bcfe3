#include "game/finished_games.h"

#include "console/exit.h"
#include "console/journal.h"
#include "console/journal_store.h"
#include "console/visible.h"
#include "game/record.h"

#include <algorithm>
#include <iostream>

namespace {

// Names tried for one record before giving up: a run finishes a game a second at most, unless
// a script plays it.
constexpr int kNameAttempts = 999;
constexpr int kCreateAttempts = 4;

} // namespace

FinishedGames::FinishedGames(JournalFolder& folder, uint32_t seed,
                             std::time_t (*clock)(std::time_t*))
    : folder_(folder), seed_(seed), clock_(clock) {
    served.bound = kJournalBound;
}

// The game has consumed what it was served, less what still waits in the input's buffer: a
// pipe is read a block at a time.
size_t FinishedGames::consumed() const {
    const std::streamsize waiting = std::cin.rdbuf() != nullptr ? std::cin.rdbuf()->in_avail() : 0;
    const auto ahead = static_cast<size_t>(waiting > 0 ? waiting : 0);
    return served.bytes.size() > ahead ? served.bytes.size() - ahead : 0;
}

void FinishedGames::passwordAsked() {
    passwordFrom_ = consumed();
}

void FinishedGames::passwordRead() {
    passwords_.push_back({passwordFrom_, consumed()});
}

void FinishedGames::gameOver(const GameState&, const World&, int32_t) {
    ++finished_;
    const JournalSession* const session = activeJournal();
    if (session != nullptr && session->replaying()) {
        return; // a resumed game's finale: its record was kept when it was played
    }
    if (failed_) {
        return;
    }
    if (served.overflowed) {
        failed_ = true;
        sayAtEnd("zantrovell: no record of the finished game was kept: its answers passed "
                 "16 MiB");
        return;
    }
    const std::string_view answers = served.bytes;
    const std::string kept =
        withoutPasswords(answers.substr(0, recordEnd(answers, consumed())), passwords_);
    const std::time_t now = clock_(nullptr);
    RecordHeader header;
    header.game = finished_;
    header.ended = utcTimestamp(now);
    const std::string problem = keep(recordBytes(header, journalHeader(seed_) + kept), now);
    if (!problem.empty()) {
        failed_ = true;
        sayAtEnd("zantrovell: the finished game's record could not be kept: " + escaped(problem));
    }
}

// Written whole under a name of its own, synced, then given its name: a record is there whole
// or not at all, and no other run can meet it half written.
std::string FinishedGames::keep(const std::string& bytes, std::time_t when) {
    std::string prepared = folder_.prepare();
    if (!prepared.empty()) {
        return prepared;
    }
    const std::vector<std::string> names = folder_.list();
    int refused = 0;
    for (int attempt = 1; attempt <= kNameAttempts; ++attempt) {
        const std::string name = recordName(when, attempt);
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            continue;
        }
        const std::string writing = name + ".new";
        std::string problem = folder_.create(writing);
        if (!problem.empty()) {
            // Another run's record of the same second, or a folder that takes no file.
            if (++refused == kCreateAttempts) {
                return folder_.path(name) + ": " + problem;
            }
            continue;
        }
        problem = folder_.append(bytes);
        folder_.close();
        if (problem.empty()) {
            problem = folder_.rename(writing, name);
        }
        if (!problem.empty()) {
            folder_.remove(writing);
            return folder_.path(name) + ": " + problem;
        }
        return "";
    }
    return folder_.path(recordName(when, 1)) + ": no free name";
}
