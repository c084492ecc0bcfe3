// Standard input and output over file descriptors 0 and 1 (POSIX).
#include "console/streams.h"

#include "console/exit.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace {

// Waits until fd is ready for events; a descriptor that another program left non-blocking
// would otherwise read as "nothing, try again" and be taken for the end.
void waitUntilReady(int fd, short events) {
    pollfd p{fd, events, 0};
    while (poll(&p, 1, -1) < 0 && errno == EINTR) {
    }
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
            const ssize_t n = read(STDIN_FILENO, buffer_.data() + kept, buffer_.size() - kept);
            if (n > 0) {
                setg(buffer_.data(), buffer_.data() + kept,
                     buffer_.data() + kept + static_cast<size_t>(n));
                return traits_type::to_int_type(*gptr());
            }
            if (n == 0) {
                return traits_type::eof();
            }
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                waitUntilReady(STDIN_FILENO, POLLIN);
            } else if (errno != EINTR) {
                // Not the end of the input: nothing more can be read, and saying so is the
                // honest end.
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
    // checkOutput; the stream turns bad and writes nothing more.
    bool writePending() {
        const char* next = pbase();
        while (next < pptr()) {
            const ssize_t n = write(STDOUT_FILENO, next, static_cast<size_t>(pptr() - next));
            if (n > 0) {
                next += n;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                waitUntilReady(STDOUT_FILENO, POLLOUT);
            } else if (n == 0 || errno != EINTR) {
                noteWriteFailure(n < 0 ? errno : 0);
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
