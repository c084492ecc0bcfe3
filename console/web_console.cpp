// The browser's console behind the seam. The page (web/page.js) owns the terminal
// emulator: it shows what the game writes, edits the player's lines and hands over keys. The
// game waits for a line, a key or the end of a pause through Asyncify, so the browser keeps
// running while the C++ code is blocked.
#include "console/console.h"

#include <array>
#include <cmath>
#include <emscripten.h>
#include <iostream>
#include <streambuf>

// clang-format off
EM_JS(void, webWrite, (const char* bytes, int length), {
    Module.zantrovellWrite(HEAPU8.slice(bytes, bytes + length));
});

// The two waits hand the thread back to the browser (Asyncify) until the page has a line or a
// key. The game may end while it resumes: exit() unwinds with ExitStatus, which the page has
// already seen through onExit, so it goes no further than here.
EM_JS(int, webReadLine, (char* buffer, int capacity), {
    return Asyncify.handleSleep((wakeUp) => {
        Module.zantrovellReadLine(capacity).then((line) => {
            HEAPU8.set(line, buffer);
            Module.zantrovellResume(() => wakeUp(line.length));
        });
    });
});

EM_JS(int, webWaitKey, (), {
    return Asyncify.handleSleep((wakeUp) => {
        Module.zantrovellWaitKey().then((key) => Module.zantrovellResume(() => wakeUp(key)));
    });
});
// clang-format on

namespace {

class PageOutput : public std::streambuf {
  public:
    PageOutput() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  protected:
    int_type overflow(int_type c) override {
        flushBuffer();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        flushBuffer();
        return 0;
    }

  private:
    void flushBuffer() {
        const auto length = static_cast<int>(pptr() - pbase());
        if (length > 0) {
            webWrite(pbase(), length);
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

    std::array<char, 4096> buffer_{};
};

// One line at a time, as a terminal in canonical mode hands it over: what is left of the
// current line stays for the next read, lines not yet taken stay in the page.
class PageInput : public std::streambuf {
  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        const int length = webReadLine(buffer_.data(), static_cast<int>(buffer_.size()));
        if (length <= 0) {
            return traits_type::eof();
        }
        setg(buffer_.data(), buffer_.data(), buffer_.data() + length);
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::array<char, 4096> buffer_{};
};

// The standard streams go to the page for the whole run; put back at exit, after a last flush.
class PageStreams {
  public:
    PageStreams()
        : savedOut_(std::cout.rdbuf(&output_)), savedErr_(std::cerr.rdbuf(&errors_)),
          savedIn_(std::cin.rdbuf(&input_)) {}
    ~PageStreams() {
        std::cout.flush();
        std::cerr.flush();
        std::cout.rdbuf(savedOut_);
        std::cerr.rdbuf(savedErr_);
        std::cin.rdbuf(savedIn_);
    }
    PageStreams(const PageStreams&) = delete;
    PageStreams& operator=(const PageStreams&) = delete;

  private:
    PageOutput output_;
    PageOutput errors_;
    PageInput input_;
    std::streambuf* savedOut_;
    std::streambuf* savedErr_;
    std::streambuf* savedIn_;
};

PageStreams pageStreams;

class PageConsole : public Console {
  public:
    // Asyncify's sleep hands the thread back to the browser until a timer fires; timers may
    // come a little early, so sleep again until the deadline has passed.
    void pause(int32_t ms) override {
        std::cout.flush();
        if (ms <= 0) {
            return;
        }
        const double deadline = emscripten_get_now() + ms;
        for (double left = ms; left > 0; left = deadline - emscripten_get_now()) {
            emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
        }
    }

    // The page is always a terminal: the same sequence as the terminal program writes there.
    void clear() override { std::cout << "\033[H\033[2J" << std::flush; }

    int waitKey() override {
        std::cout.flush();
        return webWaitKey();
    }
};

} // namespace

Console& terminalConsole() {
    static PageConsole console;
    return console;
}
