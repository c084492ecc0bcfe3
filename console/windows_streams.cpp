// Standard input and output on Windows: the C runtime's streams, kept as they are. A failed
// write turns std::cout bad, which checkOutput sees; the end of input is the runtime's.
#include "console/streams.h"

#include <iostream>

struct StandardStreams::Buffers {};

StandardStreams::StandardStreams()
    : previousIn_(std::cin.rdbuf()), previousOut_(std::cout.rdbuf()) {}

StandardStreams::~StandardStreams() {
    std::cout.flush();
}
