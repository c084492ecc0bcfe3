#include "console/exit.h"

#include "console/console.h"
#include "console/streams.h"

#include <cstdlib>
#include <iostream>

void endProgram(int status) {
    if (status == 0) {
        checkOutput(); // a game whose text was lost has not ended well
    }
    std::cout.flush();
    std::cerr.flush();
    activeConsole().restore();
    activeConsole().keepWindowOpen();
    std::exit(status);
}
