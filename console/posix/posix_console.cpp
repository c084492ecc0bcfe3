// The real terminal behind the console seam (POSIX termios). Its tests play the real program on
// a pseudo-terminal: tests/posix/e2e/.
#include "console/console.h"

#include "console/keys.h"
#include "console/platform.h"
#include "console/posix/posix_journal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <poll.h>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What the signal handlers need to put the terminal back and to take the game's mode up again.
// Only plain values, so the handlers stay async-signal-safe.
int ttyFd = -1;
termios savedMode{}; // as the game found it in the foreground
termios heldMode{};  // the game's: key mode during a key wait, quiet mode during a pause
// Set while the terminal may be in heldMode, so that savedMode has to be put back.
volatile sig_atomic_t modeChanged = 0;
// Set while the game holds the terminal: a continue takes heldMode up again. An ending signal
// clears it before anything else, so that no continue can undo its restore.
volatile sig_atomic_t holding = 0;
// The handler of the stop signals, installed again after each stop.
struct sigaction stopAction {};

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

// The signals that stop the game: Ctrl-Z, and a background game reading from or setting the
// terminal.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

// After ESC, how long the rest of an escape sequence may take to come: a slow line (ssh, a
// serial console) can split one key across reads. Line editors wait about as long.
constexpr int kSequenceMillis = 50;

// True when another process group has the terminal (the game was put in the background). A
// terminal that is not the controlling one has no foreground to lose.
bool inBackground(int fd) {
    const pid_t foreground = tcgetpgrp(fd);
    return foreground > 0 && foreground != getpgrp();
}

// Sets a mode, again whenever a signal interrupts the call.
void setMode(int fd, int when, const termios& mode) {
    while (tcsetattr(fd, when, &mode) != 0 && errno == EINTR) {
    }
}

void restoreMode() {
    if (modeChanged != 0 && ttyFd >= 0) {
        setMode(ttyFd, TCSANOW, savedMode);
        modeChanged = 0;
    }
}

// Only in the foreground: a game continued in the background (bg) leaves the terminal to the
// shell, and takes its mode up again when it is brought back (fg sends another continue).
void takeUpHeldMode() {
    if (holding != 0 && ttyFd >= 0 && !inBackground(ttyFd)) {
        modeChanged = 1;
        setMode(ttyFd, TCSANOW, heldMode);
    }
}

void setDefaultAction(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
}

// Every handler runs with all the hold's signals blocked (HoldHandlers), so none interrupts
// another: a continue inside an ending signal's handler would put key mode back after its
// restore.
void onEndingSignal(int sig) {
    holding = 0;
    restoreMode();
    sayGameKept();
    setDefaultAction(sig);
    raise(sig); // blocked until the handler returns, then it ends the program
}

void onStopSignal(int sig) {
    const int savedErrno = errno;
    restoreMode();
    setDefaultAction(sig);
    // Unblocked, the raise stops the process right here until SIGCONT. Without a job-control
    // shell above it (started straight in a terminal window) the process group is orphaned and
    // the stop is dropped. Either way the hold goes on: the next stop is caught again, and the
    // game's mode comes back if the game is in the foreground.
    sigset_t self;
    sigemptyset(&self);
    sigaddset(&self, sig);
    sigprocmask(SIG_UNBLOCK, &self, nullptr);
    raise(sig);
    // cppcheck-suppress unreachableCode ; raise returns once the stopped process is continued
    sigprocmask(SIG_BLOCK, &self, nullptr);
    sigaction(sig, &stopAction, nullptr);
    takeUpHeldMode();
    errno = savedErrno;
}

// Also after SIGSTOP, which no handler sees, and after fg.
void onContinue(int) {
    const int savedErrno = errno;
    takeUpHeldMode();
    errno = savedErrno;
}

std::vector<int> endingSignals() {
    std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
#ifdef SIGRTMIN // macOS has no real-time signals
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) {
        signals.push_back(sig);
    }
#endif
    return signals;
}

// The handlers of one hold, put back as they were when it ends.
class HoldHandlers {
  public:
    HoldHandlers() {
        const std::vector<int> ending = endingSignals();
        sigset_t all;
        sigemptyset(&all);
        for (int sig : ending) {
            sigaddset(&all, sig);
        }
        for (int sig : kStopSignals) {
            sigaddset(&all, sig);
        }
        sigaddset(&all, SIGCONT);

        struct sigaction action {};
        action.sa_mask = all;
        action.sa_handler = onEndingSignal;
        for (int sig : ending) {
            catchUnlessIgnored(sig, action);
        }
        action.sa_handler = onStopSignal;
        stopAction = action;
        for (int sig : kStopSignals) {
            catchUnlessIgnored(sig, action);
        }
        action.sa_handler = onContinue;
        struct sigaction previous {};
        sigaction(SIGCONT, &action, &previous);
        previous_.emplace_back(SIGCONT, previous);
    }
    ~HoldHandlers() {
        for (const auto& [sig, previous] : previous_) {
            sigaction(sig, &previous, nullptr);
        }
    }
    HoldHandlers(const HoldHandlers&) = delete;
    HoldHandlers& operator=(const HoldHandlers&) = delete;

  private:
    // A signal that whoever started the game ignores (nohup, a background job) stays ignored:
    // catching it would let it end or stop the game during the hold.
    void catchUnlessIgnored(int sig, const struct sigaction& action) {
        struct sigaction previous {};
        sigaction(sig, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) {
            sigaction(sig, &action, nullptr);
            previous_.emplace_back(sig, previous);
        }
    }

    std::vector<std::pair<int, struct sigaction>> previous_; // signal, its action before
};

termios keyModeOf(const termios& found) {
    termios mode = found;
    mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

// Lines as usual, but nothing typed is shown: during a pause it would not count.
termios quietModeOf(const termios& found) {
    termios mode = found;
    mode.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL));
    return mode;
}

// How a hold takes the terminal and gives it back.
struct HoldKind {
    termios (*modeOf)(const termios&);
    int enterAction;        // TCSAFLUSH drops what was typed before the hold
    int releaseAction;      // TCSAFLUSH drops what was typed during it
    bool waitForForeground; // in the background: stop until fg, or else do without the hold
};

// A key wait: keys typed ahead are dropped, so that a stale keystroke does not skip it.
constexpr HoldKind kKeyWait{keyModeOf, TCSAFLUSH, TCSANOW, true};
// A pause: whatever is typed during it is hidden, and dropped when it ends.
constexpr HoldKind kQuietPause{quietModeOf, TCSANOW, TCSAFLUSH, false};

// The terminal in one of the game's modes for a while, with handlers that put it back for every
// signal that ends or stops the game and take it up again on continue. The mode to put back is
// taken only in the foreground: in the background it would be the shell's (no echo while it
// edits its own command line).
class TerminalHold {
  public:
    TerminalHold(int fd, const HoldKind& kind) : release_(kind.releaseAction) {
        ttyFd = fd;
        active_ = take(fd, kind);
    }
    ~TerminalHold() {
        holding = 0;
        if (modeChanged != 0) {
            setMode(ttyFd, release_, savedMode);
            modeChanged = 0;
        }
        ttyFd = -1;
    }
    TerminalHold(const TerminalHold&) = delete;
    TerminalHold& operator=(const TerminalHold&) = delete;

    bool active() const { return active_; }

  private:
    static bool take(int fd, const HoldKind& kind) {
        for (;;) {
            termios found{};
            if (tcgetattr(fd, &found) != 0) {
                return false;
            }
            if (inBackground(fd)) {
                if (!kind.waitForForeground) {
                    return false;
                }
                // Setting the mode it already has stops a background game (SIGTTOU) until fg;
                // then the mode is taken again. An orphaned group cannot be brought back (EIO);
                // with SIGTTOU ignored the call goes through and there is nothing to wait for.
                const int changed = tcsetattr(fd, TCSANOW, &found);
                if (changed != 0 && errno != EINTR) {
                    return false;
                }
                if (changed != 0 || !inBackground(fd)) {
                    continue;
                }
            }
            savedMode = found;
            heldMode = kind.modeOf(found);
            // The handlers must see both modes whole before they may use them.
            std::atomic_signal_fence(std::memory_order_seq_cst);
            modeChanged = 1;
            holding = 1;
            if (tcsetattr(fd, kind.enterAction, &heldMode) == 0) {
                return true;
            }
            const int error = errno;
            holding = 0;
            restoreMode(); // a continue during the call may have set heldMode already
            if (error != EINTR) {
                return false;
            }
        }
    }

    HoldHandlers handlers_; // installed before the mode changes, removed after it is back
    int release_;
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
// already waiting with it (a paste), so that none of it reaches the next prompt. Empty when the
// terminal has nothing more to give.
std::string readWholeKeyBytes(int fd) {
    std::array<unsigned char, 64> key{};
    ssize_t n = readSome(fd, key.data(), key.size());
    if (n <= 0) {
        return "";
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
    const size_t length = firstKeyLength(std::span(key.data(), have));
    return std::string(reinterpret_cast<const char*>(key.data()), length > 0 ? length : have);
}

// The first byte of one whole key, 0 when there is none.
int readWholeKey(int fd) {
    const std::string key = readWholeKeyBytes(fd);
    return key.empty() ? 0 : static_cast<unsigned char>(key[0]);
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

// A replay's keys: typed ahead ones are dropped, and so are those typed while it plays.
constexpr HoldKind kReplayKeys{keyModeOf, TCSAFLUSH, TCSAFLUSH, true};

class OpenTerminal {
  public:
    explicit OpenTerminal(int fd) : fd_(fd) {}
    ~OpenTerminal() { close(fd_); }
    OpenTerminal(const OpenTerminal&) = delete;
    OpenTerminal& operator=(const OpenTerminal&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

class TerminalReplayKeys : public ReplayKeys {
  public:
    explicit TerminalReplayKeys(int fd) : terminal_(fd), hold_(fd, kReplayKeys) {}

    std::string next(int32_t ms) override {
        std::cout.flush();
        if (!hold_.active() || !readyWithin(terminal_.get(), ms)) {
            return "";
        }
        return readWholeKeyBytes(terminal_.get());
    }

  private:
    OpenTerminal terminal_; // closed after the hold has put the mode back
    TerminalHold hold_;
};

class Terminal : public Console {
  public:
    void pause(int32_t ms) override {
        if (ms <= 0) {
            return;
        }
        if (isatty(STDIN_FILENO) != 1) {
            sleepMillis(ms); // a pipe or a file: nothing is typed, nothing is dropped
            return;
        }
        bool dropped = false;
        {
            const TerminalHold quiet(STDIN_FILENO, kQuietPause);
            sleepMillis(ms);
            dropped = quiet.active(); // its end drops the typing
        }
        if (!dropped) {
            dropTyping(); // begun in the background, perhaps brought back since
        }
    }

    void dropTyping() override {
        // Only a terminal's typing: pipes and files are never dropped from. In the background,
        // what is typed belongs to the shell.
        if (isatty(STDIN_FILENO) == 1 && !inBackground(STDIN_FILENO)) {
            tcflush(STDIN_FILENO, TCIFLUSH);
        }
    }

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
            const TerminalHold hold(fd, kKeyWait);
            if (hold.active()) {
                key = readWholeKey(fd);
            }
        }
        close(fd);
        return key;
    }

    void restore() override {
        holding = 0;
        restoreMode();
    }
};

} // namespace

std::unique_ptr<ReplayKeys> replayKeys() {
    if (isatty(STDOUT_FILENO) != 1) {
        return nullptr;
    }
    const int fd = openKeyTerminal();
    if (fd < 0) {
        return nullptr;
    }
    return std::make_unique<TerminalReplayKeys>(fd);
}

Console& terminalConsole() {
    static Terminal terminal;
    return terminal;
}
