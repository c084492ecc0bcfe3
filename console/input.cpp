#include "console/input.h"

#include "console/exit.h"
#include "console/numbers.h"
#include "console/streams.h"

#include <cctype>
#include <cmath>
#include <iostream>
#include <limits>

namespace {

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

void dropRestOfLine(std::istream& in) {
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
}

// Skips white space; false when nothing but white space was left.
bool skipToAnswer(std::istream& in) {
    if (in.fail() && !in.eof()) {
        in.clear();
    }
    in >> std::ws;
    return in.peek() != std::char_traits<char>::eof();
}

} // namespace

void inputEnded() {
    std::cout << std::endl;
    throw ProgramExit{0};
}

void readAnswerWord(boundstring& word) {
    checkOutput();
    readWord(std::cin, word);
    if (word.length() == 0) {
        inputEnded();
    }
}

int32_t readIntFrom(std::istream& in, int32_t valueIfNotANumber) {
    if (!skipToAnswer(in)) {
        inputEnded();
    }
    // Parsed by hand so that huge numbers saturate instead of failing the stream.
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.get() == '-';
    }
    if (!isDigit(in.peek())) {
        dropRestOfLine(in);
        return valueIfNotANumber;
    }
    int64_t magnitude = 0;
    while (isDigit(in.peek())) {
        const int digit = in.get() - '0';
        if (magnitude <= int64_t{1} << 32) {
            magnitude = magnitude * 10 + digit;
        }
    }
    if (in.eof()) {
        in.clear(std::ios::eofbit); // the number itself was read
    }
    return saturate(negative ? -magnitude : magnitude);
}

double readDoubleFrom(std::istream& in, double valueIfNotANumber) {
    if (!skipToAnswer(in)) {
        inputEnded();
    }
    double value = 0.0;
    in >> value;
    if (in.fail()) {
        // An overflowing number comes back as the largest double; keep it, it saturates
        // when it is stored. Anything else is not a number.
        const bool overflow =
            std::fabs(value) == std::numeric_limits<double>::max() || std::isinf(value);
        dropRestOfLine(in);
        if (!overflow) {
            return valueIfNotANumber;
        }
    }
    if (in.eof()) {
        in.clear(std::ios::eofbit);
    }
    return value;
}

int32_t readInt(int32_t valueIfNotANumber) {
    checkOutput();
    return readIntFrom(std::cin, valueIfNotANumber);
}

double readDouble(double valueIfNotANumber) {
    checkOutput();
    return readDoubleFrom(std::cin, valueIfNotANumber);
}
