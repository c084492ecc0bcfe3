// Standard input, output and error over file descriptors 0, 1 and 2 (POSIX).
#include "console/platform.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits until fd is ready for events; a descriptor that another program left non-blocking
// would otherwise read as "nothing, try again" and be taken for the end.
void waitUntilReady(int fd, short events) {
    pollfd p{fd, events, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
}

bool wouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

RawTransfer writeTo(int fd, const char* bytes, size_t size) {
    for (;;) {
        const ssize_t n = write(fd, bytes, size);
        if (n > 0) {
            return {static_cast<size_t>(n), 0};
        }
        if (n < 0 && wouldBlock(errno)) {
            waitUntilReady(fd, POLLOUT);
        } else if (n == 0) {
            return {0, EIO}; // nothing written and no reason given
        } else if (errno != EINTR) {
            return {0, errno};
        }
    }
}

} // namespace

RawTransfer readStandardInput(char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, size);
        if (n >= 0) {
            return {static_cast<size_t>(n), 0};
        }
        if (wouldBlock(errno)) {
            waitUntilReady(STDIN_FILENO, POLLIN);
        } else if (errno != EINTR) {
            return {0, errno};
        }
    }
}

RawTransfer writeStandardOutput(const char* bytes, size_t size) {
    return writeTo(STDOUT_FILENO, bytes, size);
}

RawTransfer writeStandardError(const char* bytes, size_t size) {
    return writeTo(STDERR_FILENO, bytes, size);
}
