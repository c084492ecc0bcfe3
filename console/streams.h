// Standard input and output for the whole run, over the platform's own reads and writes,
// so that the end of input, a failed read and a failed write can be told apart.
#pragma once

#include "console/platform.h"

#include <functional>
#include <memory>
#include <streambuf>

using RawRead = std::function<RawTransfer(char*, size_t)>;
using RawWrite = std::function<RawTransfer(const char*, size_t)>;

// The raw reads and writes under the streams: the platform's, or a test's.
struct RawStreams {
    RawRead read = readStandardInput;
    RawWrite out = writeStandardOutput;
    RawWrite err = writeStandardError;
};

class StandardStreams {
  public:
    // Installs buffers over the platform's raw reads and writes on std::cin, std::cout and
    // std::cerr; create it before any output.
    explicit StandardStreams(RawStreams raw = {});
    // Flushes and puts the previous buffers back.
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

  private:
    struct Buffers; // each platform defines its own
    std::unique_ptr<Buffers> buffers_;
    std::streambuf* previousIn_;
    std::streambuf* previousOut_;
    std::streambuf* previousErr_;
};

// When writing to standard output has failed: one line on standard error naming the cause,
// then the program ends with status 1. Otherwise nothing. Called where output is flushed
// anyway (before a pause, a key wait or a read, and at the end), not after every line.
void checkOutput();
