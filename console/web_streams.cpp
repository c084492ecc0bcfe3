// Standard input and output in the browser: the page's own buffers, which the page console
// installs before main runs, kept as they are.
#include "console/streams.h"

#include <iostream>

struct StandardStreams::Buffers {};

StandardStreams::StandardStreams()
    : previousIn_(std::cin.rdbuf()), previousOut_(std::cout.rdbuf()) {}

StandardStreams::~StandardStreams() {
    std::cout.flush();
}
