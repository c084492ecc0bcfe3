// Where each platform keeps the journal (console/journal.h), and what it knows of the
// terminal: console/posix, console/windows and console/web define these.
#pragma once

#include "console/journal.h"

#include <memory>
#include <string>

// A journal read whole. missing: there was none at the usual place (nothing to resume).
struct LoadedJournal {
    std::string bytes;
    std::string name;    // the file (or the page's key), for messages
    std::string problem; // empty when bytes holds the journal
    bool missing = false;
};

// The usual journal when file is empty, else the given file (not on the page).
LoadedJournal loadJournal(const std::string& file);

// The journal of a game that starts now, at the usual place, beginning with the bytes given (a
// header, and the answers of a game resumed from elsewhere). Nothing is written before the
// first answer; then an unfinished game at the usual place becomes the previous one.
std::unique_ptr<JournalSink> newJournal(std::string beginning);

// The usual journal, resumed: answers are added at its end.
std::unique_ptr<JournalSink> continuedJournal();

// Whether standard input and output are one terminal that echoes what is typed, so that a
// redrawn screen shows the answers.
bool answersEchoed();

// Whether standard error is a terminal that someone reads.
bool errorsShown();
