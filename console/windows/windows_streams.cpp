// Standard input, output and error over the C runtime's descriptors 0, 1 and 2 (Windows). All
// stay in text mode, so lines end in CR LF as on every Windows console, and Ctrl-Z then Enter at
// a prompt, like a closed pipe, reads as the end of input.
#include "console/platform.h"
#include "console/windows/windows.h"

#include <cerrno>
#include <cstdlib>
#include <io.h>

namespace {

// One call of the runtime reads or writes at most this much; it takes an unsigned count.
constexpr size_t kMostAtOnce = 1U << 20;

// The runtime calls a pipe whose reader has gone EINVAL; the system's own error says more.
int lastWriteError() {
    const unsigned long system = _doserrno;
    if (system == ERROR_NO_DATA || system == ERROR_BROKEN_PIPE ||
        system == ERROR_PIPE_NOT_CONNECTED) {
        return EPIPE;
    }
    return errno;
}

unsigned chunk(size_t size) {
    return static_cast<unsigned>(size < kMostAtOnce ? size : kMostAtOnce);
}

RawTransfer writeTo(int fd, const char* bytes, size_t size) {
    for (;;) {
        const int n = _write(fd, bytes, chunk(size));
        if (n > 0) {
            return {static_cast<size_t>(n), 0};
        }
        if (n == 0) {
            return {0, EIO}; // nothing written and no reason given
        }
        if (errno != EINTR) {
            return {0, lastWriteError()};
        }
    }
}

} // namespace

RawTransfer readStandardInput(char* buffer, size_t size) {
    for (;;) {
        const int n = _read(0, buffer, chunk(size));
        if (n >= 0) {
            return {static_cast<size_t>(n), 0};
        }
        if (errno != EINTR) {
            return {0, errno};
        }
    }
}

RawTransfer writeStandardOutput(const char* bytes, size_t size) {
    return writeTo(1, bytes, size);
}

RawTransfer writeStandardError(const char* bytes, size_t size) {
    return writeTo(2, bytes, size);
}
