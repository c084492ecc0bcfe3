// A finished game's record: two lines that say which game of the run it is and when it ended,
// then the run's journal up to that game's end, with the personal passwords typed at the start
// of its games put out of it. Whether it was a game of the day follows from its seed and date.
//
//     zantrovell record 1
//     game 2
//     ended 2026-12-13T10:15:02Z
//     zantrovell journal 1
//     seed 42
//     ...                         (the answers)
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kRecordMagic = "zantrovell record 1\n";
// What a password that is no cheat word becomes: any word but the cheat word plays the same.
inline constexpr std::string_view kNeutralPassword = "none";

struct RecordHeader {
    int game = 1;      // which game of the run: the second shares the first one's chance
    std::string ended; // "2026-12-13T10:15:02Z"
};

std::string recordBytes(const RecordHeader& header, std::string_view journal);

// A record read back, or a plain journal (game 0: every game in it).
struct RecordContents {
    RecordHeader header;
    std::string_view journal; // a view into the bytes read
    std::string problem;      // "" when it is a record or may be a journal
};

RecordContents readRecord(std::string_view bytes);

// The bytes of standard input between two points of a run.
struct InputSpan {
    size_t from = 0;
    size_t to = 0;
};

// The answers with the password read in each span (white space, the word, and the rest of its
// line when it was cut for its length) replaced by the neutral word, unless it was the cheat
// word. The game reads the same from both. Spans beyond the answers are left alone.
std::string withoutPasswords(std::string_view answers, const std::vector<InputSpan>& passwords);

// Where a record of the answers ends when the game has consumed the first consumed bytes of
// them: there, or past the rest of its line when that is only white space, so that the last
// answer keeps its newline. Bytes read ahead of the game (a pipe is read in blocks) belong to
// the next game.
size_t recordEnd(std::string_view answers, size_t consumed);

// The file a record ending at when is kept in; attempt > 1 (up to 999) when that name is taken.
// Such names sort by time.
std::string recordName(std::time_t when, int attempt);
bool isRecordName(std::string_view name);

// "2026-12-13T10:15:02Z"
std::string utcTimestamp(std::time_t when);
