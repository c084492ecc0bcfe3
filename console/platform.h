// Everything a platform's backend defines for the portable program: the raw reads and writes
// under the standard streams, the real console, and the journal's folder and files. One folder
// per platform defines them: console/posix, console/windows and console/web. Each platform's
// tests: tests/posix/e2e/, tests/windows/ and web/tests/.
#pragma once

#include "console/journal_folder.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class Console;

// The outcome of one raw read or write: how many bytes went through, or the errno value that
// stopped it. A read of 0 bytes with no error is the end of the input.
struct RawTransfer {
    size_t bytes = 0;
    int error = 0;
};

// Up to size bytes of standard input, waiting until at least one is there. An interrupted or
// would-block read is retried inside; an error that comes back is final.
RawTransfer readStandardInput(char* buffer, size_t size);

// Up to size bytes to standard output or standard error; at least one byte unless error is set.
RawTransfer writeStandardOutput(const char* bytes, size_t size);
RawTransfer writeStandardError(const char* bytes, size_t size);

// The platform's real console.
Console& terminalConsole();

// The folder the journal lives in (subfolder ""), or a folder inside it. Nothing is made or
// opened before the folder's prepare().
std::unique_ptr<JournalFolder> journalFolder(std::string_view subfolder);

// A file named on the command line, read as JournalFolder::load reads one of its own.
FileLoad loadNamedFile(const std::string& path, size_t bound);

// Whether standard input and output are one terminal that echoes what is typed, so that a
// redrawn screen shows the answers.
bool answersEchoed();

// Whether a person types the answers (standard input is a terminal, or the page): only such a
// run's new game sets an unfinished one aside.
bool answersTyped();

// Whether standard error is a terminal that someone reads.
bool errorsShown();

// The line to write on standard error when a signal (Ctrl-C, a hang-up) ends the run, "" for
// none. The platform keeps a copy that its handlers can write.
void setInterruptHint(std::string_view line);
