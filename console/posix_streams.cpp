// Standard input and output over file descriptors 0 and 1 (POSIX).
#include "console/descriptors.h"
#include "console/streams.h"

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

} // namespace

size_t readStandardInput(char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, size);
        if (n >= 0) {
            return static_cast<size_t>(n);
        }
        if (wouldBlock(errno)) {
            waitUntilReady(STDIN_FILENO, POLLIN);
        } else if (errno != EINTR) {
            readFailed(errno);
        }
    }
}

size_t writeStandardOutput(const char* bytes, size_t size) {
    for (;;) {
        const ssize_t n = write(STDOUT_FILENO, bytes, size);
        if (n > 0) {
            return static_cast<size_t>(n);
        }
        if (n < 0 && wouldBlock(errno)) {
            waitUntilReady(STDOUT_FILENO, POLLOUT);
        } else if (n == 0 || errno != EINTR) {
            noteWriteFailure(n < 0 ? errno : 0);
            return 0;
        }
    }
}
