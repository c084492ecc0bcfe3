/*
 * Writes and reads a finished game's record, and makes the journal text stored in it. recordBytes
 * puts the magic line, a game line and an ended line before the journal, and readRecord checks
 * those same lines in that order before handing back the rest as a view into the caller's bytes.
 * withoutPasswords and recordEnd cut and clean the answers before they go in. recordName and
 * utcTimestamp give the file name the record is kept under.
 */
#include "game/record.h"

#include "game/daily.h"
#include "story/passwords.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

namespace {

bool isWhiteSpace(char c) {
    // What the game's word reads skip: the C locale's white space.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Takes the line only when it starts with label and ends in a newline; otherwise rest is left
// untouched.
bool takeLine(std::string_view& rest, std::string_view label, std::string_view& value) {
    if (rest.substr(0, label.size()) != label) {
        return false;
    }
    const size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
        return false;
    }
    value = rest.substr(label.size(), end - label.size());
    rest.remove_prefix(end + 1);
    return true;
}

// Expects exactly "YYYY-MM-DDTHH:MM:SSZ". The two-digit fields are compared as strings, which is
// enough once both are digits: "23" < "24" holds and "24" < "24" does not.
bool isTimestamp(std::string_view text) {
    if (text.size() != 20 || !isUtcDate(text.substr(0, 10)) || text[10] != 'T' || text[19] != 'Z' ||
        text[13] != ':' || text[16] != ':') {
        return false;
    }
    const std::string_view pairs[] = {text.substr(11, 2), text.substr(14, 2), text.substr(17, 2)};
    if (std::any_of(std::begin(pairs), std::end(pairs), [](std::string_view pair) {
            return pair.find_first_not_of("0123456789") != std::string_view::npos;
        })) {
        return false;
    }
    return text.substr(11, 2) < "24" && text.substr(14, 2) < "60" && text.substr(17, 2) < "60";
}

RecordContents damaged(std::string problem) {
    RecordContents contents;
    contents.problem = std::move(problem);
    return contents;
}

} // namespace

std::string recordBytes(const RecordHeader& header, std::string_view journal) {
    std::string bytes(kRecordMagic);
    bytes += "game " + std::to_string(header.game) + "\n";
    bytes += "ended " + header.ended + "\n";
    bytes += journal;
    return bytes;
}

RecordContents readRecord(std::string_view bytes) {
    // Bytes without the magic are taken whole as a plain journal with game 0 and no problem, so
    // callers must check game to tell the two apart.
    if (bytes.substr(0, kRecordMagic.size()) != kRecordMagic) {
        RecordContents journal;
        journal.header.game = 0;
        journal.journal = bytes;
        return journal;
    }
    std::string_view rest = bytes.substr(kRecordMagic.size());
    RecordContents contents;
    std::string_view game;
    std::string_view ended;
    // One to six digits with no leading zero, so game is at least 1 and std::stoi cannot overflow.
    if (!takeLine(rest, "game ", game) || game.empty() || game.size() > 6 ||
        game.find_first_not_of("0123456789") != std::string_view::npos || game[0] == '0') {
        return damaged("the record's game line is damaged");
    }
    contents.header.game = std::stoi(std::string(game));
    if (!takeLine(rest, "ended ", ended) || !isTimestamp(ended)) {
        return damaged("the record's time is damaged");
    }
    contents.header.ended = std::string(ended);
    contents.journal = rest;
    return contents;
}

std::string withoutPasswords(std::string_view answers, const std::vector<InputSpan>& passwords) {
    std::string result;
    size_t done = 0;
    // The spans are sorted by start, and any span starting inside one already replaced is skipped.
    std::vector<InputSpan> spans(passwords);
    std::sort(spans.begin(), spans.end(),
              [](const InputSpan& a, const InputSpan& b) { return a.from < b.from; });
    for (const InputSpan& span : spans) {
        if (span.from < done || span.to > answers.size() || span.from > span.to) {
            continue;
        }
        size_t word = span.from;
        while (word < span.to && isWhiteSpace(answers[word])) {
            ++word;
        }
        size_t wordEnd = word;
        while (wordEnd < span.to && !isWhiteSpace(answers[wordEnd])) {
            ++wordEnd;
        }
        // The cheat word is skipped without moving done, so its span is copied unchanged with the
        // next stretch.
        if (answers.substr(word, wordEnd - word) == kStartupPassword.word) {
            continue; // the cheat word plays differently: it stays
        }
        // Worked example: answers "bob\n secret\nx" with the span 4..12 gives word 5 and wordEnd
        // 11. That appends "bob\n ", then "none", then '\n' because 11 < 12, and done becomes 12.
        // The result is "bob\n none\nx".
        result.append(answers.substr(done, word - done));
        result.append(kNeutralPassword);
        // A word cut for its length took the rest of its line with it.
        if (wordEnd < span.to) {
            result += '\n';
        }
        done = span.to;
    }
    result.append(answers.substr(done));
    return result;
}

size_t recordEnd(std::string_view answers, size_t consumed) {
    size_t end = std::min(consumed, answers.size());
    // With "a\n  \nb", consumed 1 ends at 2 and consumed 2 ends at 5. Any non-white byte before
    // the newline keeps the end at consumed.
    for (size_t i = end; i < answers.size() && isWhiteSpace(answers[i]); ++i) {
        if (answers[i] == '\n') {
            return i + 1;
        }
    }
    return end;
}

std::string utcTimestamp(std::time_t when) {
    constexpr int64_t kSecondsPerDay = 86400;
    // A negative time wraps into the previous day: -1 gives 86399, that is T23:59:59Z.
    int64_t seconds = static_cast<int64_t>(when) % kSecondsPerDay;
    if (seconds < 0) {
        seconds += kSecondsPerDay;
    }
    char time[16];
    std::snprintf(time, sizeof time, "T%02d:%02d:%02dZ", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return utcDate(when) + time;
}

std::string recordName(std::time_t when, int attempt) {
    std::string stamp = utcTimestamp(when);
    stamp.erase(std::remove(stamp.begin(), stamp.end(), '-'), stamp.end());
    stamp.erase(std::remove(stamp.begin(), stamp.end(), ':'), stamp.end());
    std::string name = "game-" + stamp; // game-20261213T101502Z
    // The first attempt has no suffix; attempt 2 adds "_002".
    if (attempt > 1) {
        // game-20261213T101502Z_002.record sorts after game-20261213T101502Z.record.
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%03d", attempt);
        name += suffix;
    }
    return name + ".record";
}

bool isRecordName(std::string_view name) {
    constexpr std::string_view kStart = "game-";
    constexpr std::string_view kEnd = ".record";
    // Checks only the length, prefix and suffix, not the characters of the stamp between them.
    return name.size() >= kStart.size() + 16 + kEnd.size() &&
           name.substr(0, kStart.size()) == kStart &&
           name.substr(name.size() - kEnd.size()) == kEnd;
}
