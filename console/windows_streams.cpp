// Standard input and output over the C runtime's descriptors 0 and 1 (Windows). Both stay in
// text mode, so lines end in CR LF as on every Windows console, and Ctrl-Z then Enter at a
// prompt, like a closed pipe, reads as the end of input.
#include "console/descriptors.h"
#include "console/streams.h"

#include <cerrno>
#include <cstdlib>
#include <io.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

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

} // namespace

size_t readStandardInput(char* buffer, size_t size) {
    for (;;) {
        const int n = _read(0, buffer, chunk(size));
        if (n >= 0) {
            return static_cast<size_t>(n);
        }
        if (errno != EINTR) {
            readFailed(errno);
        }
    }
}

size_t writeStandardOutput(const char* bytes, size_t size) {
    for (;;) {
        const int n = _write(1, bytes, chunk(size));
        if (n > 0) {
            return static_cast<size_t>(n);
        }
        if (n == 0 || errno != EINTR) {
            noteWriteFailure(n < 0 ? lastWriteError() : 0);
            return 0;
        }
    }
}
