/*
 * Swaps the buffers of std::cin, std::cout and std::cerr for string streams while a StreamRedirect
 * lives, and restores all three in its destructor.
 */
#include "tests/support/scripted.h"

StreamRedirect::StreamRedirect(const std::string& input)
    : in_(input), oldIn_(std::cin.rdbuf(in_.rdbuf())), oldOut_(std::cout.rdbuf(out_.rdbuf())),
      oldErr_(std::cerr.rdbuf(err_.rdbuf())) {
    std::cin.clear();
}

StreamRedirect::~StreamRedirect() {
    std::cin.rdbuf(oldIn_);
    std::cout.rdbuf(oldOut_);
    std::cerr.rdbuf(oldErr_);
    std::cin.clear();
}

int countOf(const std::string& haystack, const std::string& needle) {
    int count = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size())) {
        ++count;
    }
    return count;
}
