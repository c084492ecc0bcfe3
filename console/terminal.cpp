// The real terminal behind the console seam (POSIX termios).
#include "console/console.h"

#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <termios.h>
#include <unistd.h>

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

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

void restoreMode() {
    if (modeChanged != 0 && ttyFd >= 0) {
        tcsetattr(ttyFd, TCSANOW, &savedMode);
        modeChanged = 0;
    }
}

void onEndingSignal(int sig) {
    restoreMode();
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

// Key mode for the length of one wait: signal handlers installed, terminal raw, and
// everything put back on every way out of the wait.
class KeyModeGuard {
  public:
    explicit KeyModeGuard(int fd) {
        ttyFd = fd;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            catchUnlessIgnored(kEndingSignals[i], action, previous_[i]);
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
        for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
            sigaction(kEndingSignals[i], &previous_[i], nullptr);
        }
        sigaction(SIGTSTP, &previousStop_, nullptr);
        sigaction(SIGCONT, &previousContinue_, nullptr);
        ttyFd = -1;
    }
    KeyModeGuard(const KeyModeGuard&) = delete;
    KeyModeGuard& operator=(const KeyModeGuard&) = delete;

    bool active() const { return active_; }

  private:
    struct sigaction previous_[std::size(kEndingSignals)]{};
    struct sigaction previousStop_ {};
    struct sigaction previousContinue_ {};
    bool active_ = false;
};

class Terminal : public Console {
  public:
    void pause(int32_t ms) override {
        // A message that ends without end-of-line must be on screen while the player waits.
        std::cout.flush();
        sleepMillis(ms);
    }

    void clear() override {
        // Only a terminal gets the escape sequence; pipes and files stay clean.
        if (isatty(STDOUT_FILENO) == 1) {
            std::cout << "\033[H\033[2J" << std::flush;
        }
    }

    int waitKey() override {
        std::cout.flush();
        const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return 0; // no controlling terminal: nobody to press a key
        }
        int key = 0;
        {
            KeyModeGuard guard(fd);
            if (guard.active()) {
                unsigned char c = 0;
                ssize_t n = 0;
                do {
                    n = read(fd, &c, 1);
                } while (n < 0 && errno == EINTR);
                key = n == 1 ? c : 0;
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
