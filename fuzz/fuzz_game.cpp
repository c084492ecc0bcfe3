// libFuzzer target over the whole game: the input bytes are everything the player types in
// one run of the program. A run ends where the program would end: at the end of the input or
// at the booth's exit. A fatal container error exits the process, which the fuzzer reports as
// a crash; so does any broken invariant below.
#include "console/console.h"
#include "console/random.h"
#include "game/startup.h"
#include "state/game_state.h"
#include "state/world.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <streambuf>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

// Swallows the game's text: writing it is not what is under test, and it keeps runs fast.
class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

[[noreturn]] void breach(const char* what) {
    std::fprintf(stderr, "broken after a run: %s\n", what);
    std::abort();
}

struct TerminalMode {
    bool known = false;
    termios mode{};
};

TerminalMode terminalMode() {
    TerminalMode now;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isatty(fd) == 1 && tcgetattr(fd, &now.mode) == 0) {
            now.known = true;
            break;
        }
    }
    return now;
}

bool sameMode(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
        a.c_lflag != b.c_lflag) {
        return false;
    }
    for (size_t i = 0; i < NCCS; ++i) {
        if (a.c_cc[i] != b.c_cc[i]) {
            return false;
        }
    }
    return true;
}

// Restores the standard streams however the run ends.
class StreamSwap {
  public:
    StreamSwap(std::streambuf* in, std::streambuf* out)
        : oldIn_(std::cin.rdbuf(in)), oldOut_(std::cout.rdbuf(out)) {
        std::cin.clear();
        std::cout.clear();
    }
    ~StreamSwap() {
        std::cin.rdbuf(oldIn_);
        std::cout.rdbuf(oldOut_);
        std::cin.clear();
        std::cout.clear();
    }
    StreamSwap(const StreamSwap&) = delete;
    StreamSwap& operator=(const StreamSwap&) = delete;

  private:
    std::streambuf* oldIn_;
    std::streambuf* oldOut_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TerminalMode modeBefore = terminalMode();

    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    NullBuffer sink;
    RecordingConsole console;
    console.keepPauseLog = false;
    // Records of its own, zeroed as the program's globals are at start, so that runs never
    // depend on one another.
    const auto world = std::make_unique<World>();
    const auto state = std::make_unique<GameState>();
    int status = -1;
    {
        StreamSwap streams(input.rdbuf(), &sink);
        ScopedConsole scope(console);
        seedRandom(1);
        status = runGames(*state, *world);
    }

    if (status != 0) {
        breach("the games loop returned a status other than 0");
    }
    if (state->currentCity < 0 || state->currentCity >= kCityTotal) {
        breach("currentCity outside the city table");
    }
    const TerminalMode modeAfter = terminalMode();
    if (modeBefore.known != modeAfter.known ||
        (modeBefore.known && !sameMode(modeBefore.mode, modeAfter.mode))) {
        breach("the terminal's mode changed");
    }
    return 0;
}
