#include "console/exit.h"

#include "console/console.h"
#include "console/journal_store.h"
#include "console/streams.h"

#include <cstdlib>
#include <iostream>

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
    activeConsole().keepWindowOpen();
    std::exit(status);
}
