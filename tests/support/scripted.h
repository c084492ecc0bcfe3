// Test fixtures: standard streams swapped for strings, and the recording console.
#pragma once

#include "console/console.h"
#include "console/random.h"

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

// Feeds std::cin from a script and captures std::cout and std::cerr for its lifetime.
class StreamRedirect {
  public:
    explicit StreamRedirect(const std::string& input);
    ~StreamRedirect();
    StreamRedirect(const StreamRedirect&) = delete;
    StreamRedirect& operator=(const StreamRedirect&) = delete;

    std::string output() const { return out_.str(); }
    std::string errors() const { return err_.str(); }

  private:
    std::istringstream in_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::streambuf* oldIn_;
    std::streambuf* oldOut_;
    std::streambuf* oldErr_;
};

// A seeded, instant, scripted run: answers in, transcript and pauses out.
struct Scripted {
    explicit Scripted(const std::string& input, uint32_t seed = 1) : io(input) { seedRandom(seed); }
    std::string output() const { return io.output(); }

    RecordingConsole console;
    ScopedConsole scope{console};
    StreamRedirect io;
};

// Number of times needle occurs in haystack.
int countOf(const std::string& haystack, const std::string& needle);
