// Standard input and output in the browser. std::cout and std::cerr write to the page's
// terminal emulator; std::cin takes the lines the player edits there (web/page.js), one line
// per read, as a terminal in canonical mode hands them over. The read hands the thread back to
// the browser (Asyncify) until a line is there.
#include "console/streams.h"

#include <array>
#include <emscripten.h>
#include <iostream>

// clang-format off
EM_JS(void, webWrite, (const char* bytes, int length), {
    Module.zantrovellWrite(HEAPU8.slice(bytes, bytes + length));
});

// Fills the buffer with the next line typed in the page (with its end-of-line, or a part of a
// line longer than the buffer); 0 when the input has ended. The game may end while it resumes:
// exit() unwinds with ExitStatus, which the page has already seen through onExit.
EM_JS(int, webReadLine, (char* buffer, int capacity), {
    return Asyncify.handleSleep((wakeUp) => {
        Module.zantrovellReadLine(capacity).then((line) => {
            HEAPU8.set(line, buffer);
            Module.zantrovellResume(() => wakeUp(line.length));
        });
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

// What is left of the current line stays here for the next read; lines not taken yet stay in
// the page, where a key wait drops them as a terminal does.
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

} // namespace

// The error stream goes to the page too: a fatal error's message or a usage error stays on
// the screen with the game's last text.
struct StandardStreams::Buffers {
    PageOutput output;
    PageOutput errors;
    PageInput input;
    std::streambuf* previousErr = nullptr;
};

StandardStreams::StandardStreams()
    : buffers_(std::make_unique<Buffers>()), previousIn_(std::cin.rdbuf(&buffers_->input)),
      previousOut_(std::cout.rdbuf(&buffers_->output)) {
    buffers_->previousErr = std::cerr.rdbuf(&buffers_->errors);
}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::cin.rdbuf(previousIn_);
    std::cout.rdbuf(previousOut_);
    std::cerr.rdbuf(buffers_->previousErr);
}
