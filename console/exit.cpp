#include "console/exit.h"

#include "console/console.h"
#include "console/journal_store.h"
#include "console/streams.h"

#include <cstdlib>
#include <iostream>

namespace {

std::string lastWords; // sayAtEnd's line

} // namespace

void sayAtEnd(const std::string& line) {
    if (lastWords.empty()) {
        lastWords = line;
    }
}

void endProgram(int status) {
    showReplayedScreen(); // a resumed game that ends before it asks anything
    if (status == 0) {
        checkOutput(); // a game whose text was lost has not ended well
    }
    std::cout.flush();
    std::cerr.flush();
    activeConsole().restore();
    // After the restore, or the first clear of the next program would hide it.
    reportJournal(errorsShown());
    if (!lastWords.empty()) {
        std::cerr << lastWords << std::endl;
    }
    activeConsole().keepWindowOpen();
    std::exit(status);
}
