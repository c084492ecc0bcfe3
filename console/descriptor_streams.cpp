// Standard input and output over the platform's raw reads and writes (descriptors.h), so that
// the end of input, a failed read and a failed write can be told apart.
#include "console/descriptors.h"
#include "console/exit.h"
#include "console/streams.h"

#include <array>
#include <cstring>
#include <iostream>

namespace {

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
        const size_t n = readStandardInput(buffer_.data() + kept, buffer_.size() - kept);
        if (n == 0) {
            return traits_type::eof();
        }
        setg(buffer_.data(), buffer_.data() + kept, buffer_.data() + kept + n);
        return traits_type::to_int_type(*gptr());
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
        bool written = true;
        for (const char* next = pbase(); written && next < pptr();) {
            const size_t n = writeStandardOutput(next, static_cast<size_t>(pptr() - next));
            next += n;
            written = n > 0;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return written;
    }

    std::array<char, 4096> buffer_{};
};

} // namespace

void readFailed(int errorNumber) {
    std::cerr << "zantrovell: cannot read standard input: " << std::strerror(errorNumber)
              << std::endl;
    endProgram(1);
}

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
