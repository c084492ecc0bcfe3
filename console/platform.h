// What each platform's backend gives the portable console: the raw reads and writes under the
// standard streams, and the console itself. One folder per platform defines them:
// console/posix, console/windows and console/web. Each platform's tests: tests/posix/e2e/,
// tests/windows/ and web/tests/.
#pragma once

#include <cstddef>

// The outcome of one raw read or write: how many bytes went through, or the errno value that
// stopped it. A read of 0 bytes with no error is the end of the input.
struct RawTransfer {
    size_t bytes = 0;
    int error = 0;
};

// Up to size bytes of standard input, waiting until at least one is there. An interrupted or
// would-block read is retried inside; an error that comes back is final.
RawTransfer readStandardInput(char* buffer, size_t size);

// Up to size bytes to standard output or standard error; at least one byte unless error is set.
RawTransfer writeStandardOutput(const char* bytes, size_t size);
RawTransfer writeStandardError(const char* bytes, size_t size);

// And terminalConsole() of console/console.h: the platform's real console.
