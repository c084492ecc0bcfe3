// Standard input, output and error over file descriptors 0, 1 and 2 (POSIX). What a terminal
// shows since the last clear is kept, so that a game stopped at a prompt (Ctrl-Z) and brought
// back with fg draws its screen again, as full-screen programs do.
#include "console/platform.h"

#include "console/console.h"
#include "console/visible.h"

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// A screen holds far less; a game that never clears keeps only its latest text.
constexpr size_t kMostKept = 1U << 18;

// The text written to standard output since the last clear, and the answers the terminal
// echoed into it; only while standard output is a terminal.
std::string screen;
// Set by the continue signal during a read.
volatile sig_atomic_t continued = 0;

bool outputIsTerminal() {
    static const bool terminal = isatty(STDOUT_FILENO) == 1;
    return terminal;
}

void keepOnScreen(std::string_view text) {
    // Only the new text, and the end of the old that a sequence cut in two began in, can hold
    // a clear: everything before the last one is gone.
    const std::string_view clear = kClearSequence;
    const size_t from = screen.size() >= clear.size() ? screen.size() - clear.size() + 1 : 0;
    screen.append(text);
    size_t last = std::string::npos;
    for (size_t at = screen.find(clear, from); at != std::string::npos;
         at = screen.find(clear, at + 1)) {
        last = at;
    }
    if (last != std::string::npos) {
        screen.erase(0, last + clear.size());
    }
    if (screen.size() > kMostKept) {
        screen.erase(0, screen.size() - kMostKept);
    }
}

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

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const RawTransfer done = writeTo(fd, bytes.data(), bytes.size());
        if (done.error != 0) {
            return; // the game's next write meets the same error and reports it
        }
        bytes.remove_prefix(done.bytes);
    }
}

void onContinue(int) {
    continued = 1;
}

// For the length of one read from a terminal: a continue (fg after Ctrl-Z) interrupts the read,
// so that the read loop, not the handler, can draw the screen again. What was typed before the
// stop stays in the terminal's line.
class ContinueWatch {
  public:
    ContinueWatch() : active_(outputIsTerminal()) {
        if (!active_) {
            return;
        }
        continued = 0;
        struct sigaction action {};
        action.sa_handler = onContinue;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: the read returns EINTR
        sigaction(SIGCONT, &action, &previous_);
    }
    ~ContinueWatch() {
        if (active_) {
            sigaction(SIGCONT, &previous_, nullptr);
        }
    }
    ContinueWatch(const ContinueWatch&) = delete;
    ContinueWatch& operator=(const ContinueWatch&) = delete;

    // True once after a continue that found the game in the foreground; in the background the
    // read stops the game again (SIGTTIN) until fg.
    bool continuedInForeground() const {
        if (!active_ || continued == 0) {
            return false;
        }
        continued = 0;
        const pid_t foreground = tcgetpgrp(STDOUT_FILENO);
        return foreground < 0 || foreground == getpgrp();
    }

  private:
    bool active_;
    struct sigaction previous_ {};
};

void redrawScreen() {
    writeAll(STDOUT_FILENO, kClearSequence);
    writeAll(STDOUT_FILENO, screen);
}

} // namespace

RawTransfer readStandardInput(char* buffer, size_t size) {
    const ContinueWatch watch;
    for (;;) {
        const ssize_t n = read(STDIN_FILENO, buffer, size);
        if (n >= 0) {
            if (n > 0 && outputIsTerminal() && isatty(STDIN_FILENO) == 1) {
                // As the terminal echoed it.
                appendVisible(screen, std::string_view(buffer, static_cast<size_t>(n)));
            }
            return {static_cast<size_t>(n), 0};
        }
        if (wouldBlock(errno)) {
            waitUntilReady(STDIN_FILENO, POLLIN);
        } else if (errno != EINTR) {
            return {0, errno};
        } else if (watch.continuedInForeground()) {
            redrawScreen();
        }
    }
}

RawTransfer writeStandardOutput(const char* bytes, size_t size) {
    const RawTransfer done = writeTo(STDOUT_FILENO, bytes, size);
    if (done.bytes > 0 && outputIsTerminal()) {
        keepOnScreen(std::string_view(bytes, done.bytes));
    }
    return done;
}

RawTransfer writeStandardError(const char* bytes, size_t size) {
    return writeTo(STDERR_FILENO, bytes, size);
}
