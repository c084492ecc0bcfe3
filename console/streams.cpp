#include "console/streams.h"

#include "console/exit.h"

#include <cstring>
#include <iostream>

namespace {
// The first write error the platform's buffer saw; 0 when there was none or it had no number.
int writeError = 0;
} // namespace

void noteWriteFailure(int errorNumber) {
    if (writeError == 0) {
        writeError = errorNumber;
    }
}

void checkOutput() {
    std::cout.flush();
    if (!std::cout.fail() && writeError == 0) {
        return;
    }
    const char* cause = writeError != 0 ? std::strerror(writeError) : "write error";
    std::cerr << "zantrovell: cannot write to standard output: " << cause << std::endl;
    endProgram(1);
}
