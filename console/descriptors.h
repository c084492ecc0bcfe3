// The platform's raw standard input and output, under the stream buffers that
// descriptor_streams.cpp installs (POSIX and Windows; the browser has its own streams).
#pragma once

#include <cstddef>

// Up to size bytes of standard input, waiting until at least one is there; 0 at the end of
// the input. A read that fails for any other reason ends the program with status 1.
size_t readStandardInput(char* buffer, size_t size);

// A read that failed, and not for the end of the input: nothing more can be read, and saying
// so is the honest end (one line on standard error, status 1).
[[noreturn]] void readFailed(int errorNumber);

// Up to size bytes to standard output: how many were written, or 0 when the write failed,
// its cause noted with noteWriteFailure.
size_t writeStandardOutput(const char* bytes, size_t size);
