// Standard input, output and error over the platform's raw reads and writes (platform.h), so
// that the end of input, a failed read and a failed write can be told apart. The same buffers
// serve every platform.
#include "console/streams.h"

#include "console/exit.h"

#include <array>
#include <cstring>
#include <iostream>

namespace {

// The first write error standard output saw; 0 when there was none or it had no number.
int writeError = 0;

class InputBuffer : public std::streambuf {
  public:
    explicit InputBuffer(RawRead read) : read_(std::move(read)) {}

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
        char* const into = buffer_.data() + kept;
        const size_t room = buffer_.size() - kept;
        const RawTransfer read = read_(into, room);
        if (read.error != 0) {
            // Nothing more can be read, and saying so is the honest end.
            std::cerr << "zantrovell: cannot read standard input: " << std::strerror(read.error)
                      << std::endl;
            endProgram(1);
        }
        if (read.bytes == 0) {
            return traits_type::eof();
        }
        setg(buffer_.data(), into, into + read.bytes);
        return traits_type::to_int_type(*gptr());
    }

  private:
    RawRead read_;
    std::array<char, 4096> buffer_{};
};

class OutputBuffer : public std::streambuf {
  public:
    // keepError: this is standard output, whose failure checkOutput reports.
    OutputBuffer(RawWrite write, bool keepError) : write_(std::move(write)), keepError_(keepError) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }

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
        RawTransfer written;
        for (const char* next = pbase(); written.error == 0 && next < pptr();) {
            written = write_(next, static_cast<size_t>(pptr() - next));
            next += written.bytes;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        if (written.error != 0 && keepError_ && writeError == 0) {
            writeError = written.error;
        }
        return written.error == 0;
    }

    RawWrite write_;
    bool keepError_;
    std::array<char, 4096> buffer_{};
};

} // namespace

void checkOutput() {
    std::cout.flush();
    if (!std::cout.fail() && writeError == 0) {
        return;
    }
    const char* cause = writeError != 0 ? std::strerror(writeError) : "write error";
    std::cerr << "zantrovell: cannot write to standard output: " << cause << std::endl;
    endProgram(1);
}

struct StandardStreams::Buffers {
    explicit Buffers(RawStreams raw)
        : in(std::move(raw.read)), out(std::move(raw.out), true), err(std::move(raw.err), false) {}
    InputBuffer in;
    OutputBuffer out;
    OutputBuffer err;
};

StandardStreams::StandardStreams(RawStreams raw)
    : buffers_(std::make_unique<Buffers>(std::move(raw))),
      previousIn_(std::cin.rdbuf(&buffers_->in)), previousOut_(std::cout.rdbuf(&buffers_->out)),
      previousErr_(std::cerr.rdbuf(&buffers_->err)) {}

StandardStreams::~StandardStreams() {
    std::cout.flush();
    std::cerr.flush();
    std::cin.rdbuf(previousIn_);
    std::cout.rdbuf(previousOut_);
    std::cerr.rdbuf(previousErr_);
}
