// Standard input and output over the C runtime's descriptors 0 and 1 (Windows). Both stay in
// text mode, so lines end in CR LF as on every Windows console, and Ctrl-Z then Enter at a
// prompt, like a closed pipe, reads as the end of input.
#include "console/streams.h"

#include "console/exit.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <iostream>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// The runtime calls a pipe whose reader has gone EINVAL; the system's own error says more.
int lastWriteError() {
    const unsigned long system = _doserrno;
    if (system == ERROR_NO_DATA || system == ERROR_BROKEN_PIPE ||
        system == ERROR_PIPE_NOT_CONNECTED) {
        return EPIPE;
    }
    return errno;
}

class InputBuffer : public std::streambuf {
  protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        // Keep the last character read, so that it can always be put back.
        size_t kept = 0;
        if (gptr() != nullptr && gptr() > eback()) {
            buffer_[0] = gptr()[-1];
            kept = 1;
        }
        for (;;) {
            const int n =
                _read(0, buffer_.data() + kept, static_cast<unsigned>(buffer_.size() - kept));
            if (n > 0) {
                setg(buffer_.data(), buffer_.data() + kept,
                     buffer_.data() + kept + static_cast<size_t>(n));
                return traits_type::to_int_type(*gptr());
            }
            if (n == 0) {
                return traits_type::eof();
            }
            if (errno != EINTR) {
                const int error = errno;
                std::cerr << "zantrovell: cannot read standard input: " << std::strerror(error)
                          << std::endl;
                endProgram(1);
            }
        }
    }

  private:
    std::array<char, 4096> buffer_{};
};

class OutputBuffer : public std::streambuf {
  public:
    OutputBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  protected:
    int_type overflow(int_type c) override {
        if (!writePending()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override { return writePending() ? 0 : -1; }

  private:
    // Writes out what the buffer holds. On failure the text is dropped and the error kept for
    // checkOutput.
    bool writePending() {
        const char* next = pbase();
        while (next < pptr()) {
            const int n = _write(1, next, static_cast<unsigned>(pptr() - next));
            if (n > 0) {
                next += n;
            } else if (n == 0 || errno != EINTR) {
                noteWriteFailure(n < 0 ? lastWriteError() : 0);
                setp(buffer_.data(), buffer_.data() + buffer_.size());
                return false;
            }
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return true;
    }

    std::array<char, 4096> buffer_{};
};

} // namespace

struct StandardStreams::Buffers {
    InputBuffer in;
    OutputBuffer out;
};

StandardStreams::StandardStreams()
    : buffers_(std::make_unique<Buffers>()), previousIn_(std::cin.rdbuf(&buffers_->in)),
      previousOut_(std::cout.rdbuf(&buffers_->out)) {}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cin.rdbuf(previousIn_);
    std::cout.rdbuf(previousOut_);
}
