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
#include <sys/select.h>
#include <unistd.h>

namespace {

// A screen holds far less; a game that never clears keeps only its latest text.
constexpr size_t kMostKept = 1U << 18;

// The text written to standard output since the last clear, and the answers the terminal
// echoed into it; only while standard output is a terminal.
std::string screen;
// Set by the continue signal.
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

void redrawScreen() {
    writeAll(STDOUT_FILENO, kClearSequence);
    writeAll(STDOUT_FILENO, screen);
}

void onContinue(int) {
    continued = 1;
}

// From the first read on, while standard input and output are a terminal, a continue (fg after
// Ctrl-Z) is noted whenever it comes, so that the read loop, not the handler, draws the screen
// again: also after a stop that came before the read began. What was typed before the stop
// stays in the terminal's line.
bool watchingContinues() {
    static const bool watching = [] {
        if (!outputIsTerminal() || isatty(STDIN_FILENO) != 1) {
            return false;
        }
        struct sigaction action {};
        action.sa_handler = onContinue;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        return sigaction(SIGCONT, &action, nullptr) == 0;
    }();
    return watching;
}

// True once after a continue that found the game in the foreground; in the background the
// read stops the game again (SIGTTIN) until fg.
bool continuedInForeground() {
    if (continued == 0) {
        return false;
    }
    continued = 0;
    const pid_t foreground = tcgetpgrp(STDOUT_FILENO);
    return foreground < 0 || foreground == getpgrp();
}

// Waits for a line on the terminal, drawing the screen again after each continue. The continue
// signal is let in only inside pselect, so one that comes at any moment is seen before the wait
// or ends it.
void awaitTypedLine() {
    sigset_t blocked;
    sigset_t previous;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGCONT);
    sigprocmask(SIG_BLOCK, &blocked, &previous);
    sigset_t waiting = previous;
    sigdelset(&waiting, SIGCONT);
    for (;;) {
        if (continuedInForeground()) {
            redrawScreen();
        }
        fd_set input;
        FD_ZERO(&input);
        FD_SET(STDIN_FILENO, &input);
        if (pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, &waiting) >= 0 ||
            errno != EINTR) {
            break;
        }
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

} // namespace

RawTransfer readStandardInput(char* buffer, size_t size) {
    if (watchingContinues()) {
        awaitTypedLine();
    }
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
