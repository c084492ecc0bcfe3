#include "console/input.h"

#include "console/exit.h"
#include "console/numbers.h"
#include "console/streams.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

bool isSpace(int c) {
    return c != kEnd && std::isspace(c) != 0;
}

// How far into its line the reading of one answer has gone.
struct LinePosition {
    int64_t column = 0;
};

[[noreturn]] void endlessLine() {
    std::cerr << "zantrovell: a line of standard input runs past " << kEndlessLine / 1048576
              << " MiB; no answer is that long" << std::endl;
    endProgram(1);
}

// The next character, counted into its line.
int take(std::istream& in, LinePosition& line) {
    const int c = in.get();
    if (c == '\n') {
        line.column = 0;
    } else if (c != kEnd && ++line.column > kEndlessLine) {
        endlessLine();
    }
    return c;
}

void dropRestOfLine(std::istream& in, LinePosition& line) {
    in.clear();
    const auto room = static_cast<std::streamsize>(kEndlessLine - line.column);
    in.ignore(room, '\n');
    if (!in.eof() && in.gcount() >= room) {
        endlessLine();
    }
    line.column = 0;
}

// Skips white space; false when nothing but white space was left. Straight from the stream's
// buffer: a blank line can be megabytes long.
bool skipToAnswer(std::istream& in, LinePosition& line) {
    if (in.fail() && !in.eof()) {
        in.clear();
    }
    std::streambuf* buffer = in.rdbuf();
    if (in.eof() || buffer == nullptr) {
        return false;
    }
    for (int c = buffer->sgetc();; c = buffer->snextc()) {
        if (c == kEnd) {
            in.setstate(std::ios::eofbit);
            return false;
        }
        if (!isSpace(c)) {
            return true;
        }
        if (c == '\n') {
            line.column = 0;
        } else if (++line.column > kEndlessLine) {
            endlessLine();
        }
    }
}

// What stream extraction takes for a double: a sign, digits with at most one decimal point,
// and an exponent once a digit has been seen. The first other character stays in the stream.
// False when the number was cut at the longest answer.
bool takeDouble(std::istream& in, LinePosition& line, std::string& text) {
    const auto keep = [&] {
        if (text.size() >= static_cast<size_t>(kLongestAnswer)) {
            return false;
        }
        text += static_cast<char>(take(in, line));
        return true;
    };
    if ((in.peek() == '+' || in.peek() == '-') && !keep()) {
        return false;
    }
    bool digit = false;
    bool point = false;
    bool exponent = false;
    for (;;) {
        const int c = in.peek();
        const bool startsExponent = (c == 'e' || c == 'E') && digit && !exponent;
        if (!isDigit(c) && !(c == '.' && !point && !exponent) && !startsExponent) {
            return true;
        }
        if (!keep()) {
            return false;
        }
        digit = digit || isDigit(c);
        point = point || c == '.';
        if (startsExponent) {
            exponent = true;
            if ((in.peek() == '+' || in.peek() == '-') && !keep()) {
                return false;
            }
        }
    }
}

// False when text is not a whole number ("-", "1e", "."). Beyond the double's range it reads
// as the nearest bound, as an integer beyond its range does.
bool parseDouble(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size()) {
        return false;
    }
    if (std::isinf(value)) {
        value = std::copysign(std::numeric_limits<double>::max(), value);
    }
    return true;
}

// A number's end: the end of the input is kept for the next read, which then ends the program.
void numberRead(std::istream& in) {
    if (in.eof()) {
        in.clear(std::ios::eofbit);
    }
}

} // namespace

void inputEnded() {
    std::cout << std::endl;
    throw ProgramExit{0};
}

void readAnswerWordFrom(std::istream& in, boundstring& word) {
    LinePosition line;
    if (!skipToAnswer(in, line)) {
        inputEnded();
    }
    readWord(in, word, kLongestAnswer);
    if (word.length() == kLongestAnswer && !isSpace(in.peek()) && in.peek() != kEnd) {
        line.column += kLongestAnswer;
        dropRestOfLine(in, line); // cut: the rest of it would be further answers
    }
    numberRead(in);
}

int32_t readIntFrom(std::istream& in, int32_t valueIfNotANumber) {
    LinePosition line;
    if (!skipToAnswer(in, line)) {
        inputEnded();
    }
    // Parsed by hand so that huge numbers saturate instead of failing the stream.
    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = take(in, line) == '-';
    }
    if (!isDigit(in.peek())) {
        dropRestOfLine(in, line);
        return valueIfNotANumber;
    }
    int64_t magnitude = 0;
    for (int32_t digits = 0; isDigit(in.peek()); ++digits) {
        if (digits == kLongestAnswer) {
            dropRestOfLine(in, line);
            break;
        }
        const int digit = take(in, line) - '0';
        if (magnitude <= int64_t{1} << 32) {
            magnitude = magnitude * 10 + digit;
        }
    }
    numberRead(in);
    return saturate(negative ? -magnitude : magnitude);
}

double readDoubleFrom(std::istream& in, double valueIfNotANumber) {
    LinePosition line;
    if (!skipToAnswer(in, line)) {
        inputEnded();
    }
    std::string text;
    const bool whole = takeDouble(in, line, text);
    double value = 0.0;
    if (!parseDouble(text, value)) {
        dropRestOfLine(in, line);
        return valueIfNotANumber;
    }
    if (!whole) {
        dropRestOfLine(in, line);
    }
    numberRead(in);
    return value;
}

void readAnswerWord(boundstring& word) {
    checkOutput();
    readAnswerWordFrom(std::cin, word);
}

int32_t readInt(int32_t valueIfNotANumber) {
    checkOutput();
    return readIntFrom(std::cin, valueIfNotANumber);
}

double readDouble(double valueIfNotANumber) {
    checkOutput();
    return readDoubleFrom(std::cin, valueIfNotANumber);
}
