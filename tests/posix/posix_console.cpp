// The terminal console against each kind of standard descriptor, whatever the test program's own
// are: a pipe, a file, a pseudo-terminal.
#include "console/console.h"
#include "tests/support/scripted.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <unistd.h>

namespace {

// A descriptor that closes itself.
struct Fd {
    explicit Fd(int value) : fd(value) {}
    ~Fd() {
        if (fd >= 0) {
            close(fd);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int fd;
};

// One of descriptors 0 to 2 pointed at another file for the fixture's lifetime.
class StandardSwap {
  public:
    StandardSwap(int standard, int replacement) : standard_(standard), saved_(dup(standard)) {
        dup2(replacement, standard);
    }
    ~StandardSwap() { dup2(saved_.fd, standard_); }
    StandardSwap(const StandardSwap&) = delete;
    StandardSwap& operator=(const StandardSwap&) = delete;

  private:
    int standard_;
    Fd saved_;
};

// A pseudo-terminal: the side a program holds, and the side that types into it. Not made the
// test program's controlling terminal.
struct PseudoTerminal {
    PseudoTerminal() : master(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)), slave(-1) {
        if (master.fd >= 0 && grantpt(master.fd) == 0 && unlockpt(master.fd) == 0) {
            slave.fd = open(ptsname(master.fd), O_RDWR | O_NOCTTY | O_CLOEXEC);
        }
    }
    Fd master;
    Fd slave;
};

struct Pipe {
    Pipe() : read(-1), write(-1) {
        int ends[2];
        if (pipe(ends) == 0) {
            read.fd = ends[0];
            write.fd = ends[1];
        }
    }
    Fd read;
    Fd write;
};

bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, ms) == 1;
}

} // namespace

TEST(Terminal, ClearsOnlyATerminal) {
    PseudoTerminal tty;
    Pipe pipe;
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), std::fclose);
    ASSERT_GE(tty.slave.fd, 0);
    ASSERT_GE(pipe.write.fd, 0);
    ASSERT_NE(file, nullptr);
    const struct {
        const char* what;
        int fd;
        std::string expected;
    } cases[] = {{"pseudo-terminal", tty.slave.fd, kClearSequence},
                 {"pipe", pipe.write.fd, ""},
                 {"file", fileno(file.get()), ""}};
    for (const auto& c : cases) {
        StreamRedirect io("");
        {
            const StandardSwap out(STDOUT_FILENO, c.fd);
            terminalConsole().clear();
            terminalConsole().restore();
        }
        EXPECT_EQ(io.output(), c.expected) << c.what;
    }
}

// What was typed during a pause never reaches the next prompt; a pipe's bytes are answers and
// stay.
TEST(Terminal, APauseDropsATerminalsTypingOnly) {
    PseudoTerminal tty;
    Pipe pipe;
    ASSERT_GE(tty.slave.fd, 0);
    ASSERT_GE(pipe.read.fd, 0);
    const struct {
        const char* what;
        int typing; // where the keys go in
        int input;  // what the game reads
        bool kept;
    } cases[] = {{"pseudo-terminal", tty.master.fd, tty.slave.fd, false},
                 {"pipe", pipe.write.fd, pipe.read.fd, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(write(c.typing, "9\n", 2), 2) << c.what;
        ASSERT_TRUE(readable(c.input, -1)) << c.what; // typed before the pause ends
        {
            const StandardSwap in(STDIN_FILENO, c.input);
            terminalConsole().pause(1);
        }
        EXPECT_EQ(readable(c.input, 0), c.kept) << c.what;
    }
}
