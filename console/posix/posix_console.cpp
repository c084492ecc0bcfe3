// The real terminal behind the console seam (POSIX termios).
#include "console/console.h"

#include "console/keys.h"
#include "console/posix/posix_journal.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What the signal handlers need to put the terminal back. Only plain values, so the
// handlers stay async-signal-safe.
int ttyFd = -1;
termios savedMode{};
termios keyMode{};
volatile sig_atomic_t modeChanged = 0;
// True from the moment the terminal is in key mode until the wait is over: a stop or a
// continue only puts key mode back while somebody is still waiting for the key.
volatile sig_atomic_t waiting = 0;

// Every signal whose default action ends the program (the real-time ones are added at run
// time). The crash signals among them still dump core: the handler re-raises.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGALRM, SIGUSR1, SIGUSR2, SIGPIPE, SIGVTALRM, SIGPROF,
    SIGXCPU,   SIGXFSZ, SIGSEGV, SIGBUS,  SIGFPE,  SIGILL,  SIGABRT, SIGSYS,  SIGTRAP,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
};

// After ESC, how long the rest of an escape sequence may take to come: a slow line (ssh, a
// serial console) can split one key across reads. Line editors wait about as long.
constexpr int kSequenceMillis = 50;

void restoreMode() {
    if (modeChanged != 0 && ttyFd >= 0) {
        tcsetattr(ttyFd, TCSANOW, &savedMode);
        modeChanged = 0;
    }
}

void onEndingSignal(int sig) {
    restoreMode();
    sayGameKept();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void reenterKeyMode() {
    if (waiting != 0 && ttyFd >= 0 && tcsetattr(ttyFd, TCSANOW, &keyMode) == 0) {
        modeChanged = 1;
    }
}

void onStop(int sig) {
    restoreMode();
    std::signal(sig, SIG_DFL);
    // The signal is blocked inside its own handler; unblocked, the raise stops the process
    // right here until SIGCONT. Without a job-control shell above it (started straight in a
    // terminal window) the process group is orphaned and the stop is dropped. Either way the
    // wait goes on: key mode comes back and the next Ctrl-Z is caught again.
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, sig);
    sigprocmask(SIG_UNBLOCK, &self, nullptr);
    std::raise(sig);
    // cppcheck-suppress unreachableCode ; raise returns once the stopped process is continued
    reenterKeyMode();
    std::signal(sig, onStop);
}

// Also after SIGSTOP, which no handler sees.
void onContinue(int) {
    reenterKeyMode();
}

// A signal that whoever started the game ignores (nohup, a background job) stays ignored:
// catching it would let it end the game during a key wait.
void catchUnlessIgnored(int sig, const struct sigaction& action, struct sigaction& previous) {
    sigaction(sig, nullptr, &previous);
    if (previous.sa_handler != SIG_IGN) {
        sigaction(sig, &action, nullptr);
    }
}

std::vector<int> endingSignals() {
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        signals.push_back(sig);
    }
    return signals;
}

// Key mode for the length of one wait: signal handlers installed, terminal raw, and
// everything put back on every way out of the wait.
class KeyModeGuard {
  public:
    explicit KeyModeGuard(int fd) {
        ttyFd = fd;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        for (int sig : endingSignals()) {
            struct sigaction previous {};
            catchUnlessIgnored(sig, action, previous);
            previous_.emplace_back(sig, previous);
        }
        action.sa_handler = onStop;
        catchUnlessIgnored(SIGTSTP, action, previousStop_);
        action.sa_handler = onContinue;
        sigaction(SIGCONT, &action, &previousContinue_);

        if (tcgetattr(fd, &savedMode) != 0) {
            return;
        }
        keyMode = savedMode;
        keyMode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        keyMode.c_cc[VMIN] = 1;
        keyMode.c_cc[VTIME] = 0;
        // Flush keys typed ahead, so a stale keystroke does not skip the wait.
        if (tcsetattr(fd, TCSAFLUSH, &keyMode) == 0) {
            modeChanged = 1;
            waiting = 1;
            active_ = true;
        }
    }
    ~KeyModeGuard() {
        waiting = 0;
        restoreMode();
        for (const auto& [sig, previous] : previous_) {
            sigaction(sig, &previous, nullptr);
        }
        sigaction(SIGTSTP, &previousStop_, nullptr);
        sigaction(SIGCONT, &previousContinue_, nullptr);
        ttyFd = -1;
    }
    KeyModeGuard(const KeyModeGuard&) = delete;
    KeyModeGuard& operator=(const KeyModeGuard&) = delete;

    bool active() const { return active_; }

  private:
    std::vector<std::pair<int, struct sigaction>> previous_; // signal, its action before
    struct sigaction previousStop_ {};
    struct sigaction previousContinue_ {};
    bool active_ = false;
};

// True when fd has something to read (or has hung up) within ms milliseconds.
bool readyWithin(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    int n = 0;
    do {
        n = poll(&p, 1, ms);
    } while (n < 0 && errno == EINTR);
    return n > 0;
}

// Blocks until fd gives at least one byte; 0 at its end, below 0 when it fails.
ssize_t readSome(int fd, unsigned char* into, size_t size) {
    for (;;) {
        const ssize_t n = read(fd, into, size);
        if (n >= 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            return n;
        }
        if (errno != EINTR) {
            readyWithin(fd, -1); // a descriptor left non-blocking by another program
        }
    }
}

// One whole key from a terminal in key mode: every byte the key sends, and whatever else was
// already waiting with it (a paste), so that none of it reaches the next prompt. 0 when the
// terminal has nothing more to give.
int readWholeKey(int fd) {
    std::array<unsigned char, 64> key{};
    ssize_t n = readSome(fd, key.data(), key.size());
    if (n <= 0) {
        return 0;
    }
    size_t have = static_cast<size_t>(n);
    while (firstKeyLength(std::span(key.data(), have)) == 0 && have < key.size() &&
           readyWithin(fd, kSequenceMillis)) {
        n = readSome(fd, key.data() + have, key.size() - have);
        if (n <= 0) {
            break;
        }
        have += static_cast<size_t>(n);
    }
    std::array<unsigned char, 256> rest{};
    while (readyWithin(fd, 0) && read(fd, rest.data(), rest.size()) > 0) {
    }
    return key[0];
}

// The terminal to take a key from: the controlling one, or else standard input when that is
// a terminal (a game started under setsid). -1 when there is none.
int openKeyTerminal() {
    const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0 || isatty(STDIN_FILENO) != 1) {
        return fd;
    }
    return fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
}

class Terminal : public Console {
  public:
    void pause(int32_t ms) override { sleepMillis(ms); }

    void clear() override {
        // Only a terminal gets the escape sequence; pipes and files stay clean.
        if (isatty(STDOUT_FILENO) == 1) {
            std::cout << kClearSequence << std::flush;
        }
    }

    int waitKey() override {
        std::cout.flush();
        const int fd = openKeyTerminal();
        if (fd < 0) {
            return 0; // no terminal: nobody to press a key
        }
        int key = 0;
        {
            KeyModeGuard guard(fd);
            if (guard.active()) {
                key = readWholeKey(fd);
            }
        }
        close(fd);
        return key;
    }

    void restore() override { restoreMode(); }
};

} // namespace

Console& terminalConsole() {
    static Terminal terminal;
    return terminal;
}
