#include "headers/boundstring.h"

#include "console/exit.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <new>

namespace {

// A null text is a programming error in the caller, not a player's mistake.
const char* checked(const char* s) {
    if (s == nullptr) {
        std::cerr << "headers/boundstring: assertion failed: s != 0" << std::endl;
        std::abort();
    }
    return s;
}

int32_t textLength(const char* s) {
    const size_t n = std::strlen(s);
    if (n >= static_cast<size_t>(std::numeric_limits<int32_t>::max() / 2)) {
        std::cerr << "boundstring: text too long" << std::endl;
        std::abort();
    }
    return static_cast<int32_t>(n);
}

char* copyOf(const char* s, int32_t length, int32_t capacity) {
    char* buffer = new char[static_cast<size_t>(capacity)];
    std::memcpy(buffer, s, static_cast<size_t>(length));
    buffer[length] = '\0';
    return buffer;
}

} // namespace

boundstring::boundstring() : length_(0), capacity_(1), text_(new char[1]) {
    text_[0] = '\0';
}

boundstring::boundstring(const char* s)
    : length_(textLength(checked(s))), capacity_(length_ + 1),
      text_(copyOf(s, length_, capacity_)) {}

boundstring::boundstring(const boundstring& other)
    : length_(other.length_), capacity_(other.length_ + 1),
      text_(copyOf(other.text_, length_, capacity_)) {}

boundstring::~boundstring() {
    delete[] text_;
}

boundstring& boundstring::operator=(const char* s) {
    const int32_t n = textLength(checked(s));
    if (capacity_ < n + 1) {
        // Take the new buffer before freeing the old one: s may point into it.
        char* buffer = copyOf(s, n, n + 1);
        delete[] text_;
        text_ = buffer;
        capacity_ = n + 1;
    } else {
        std::memmove(text_, s, static_cast<size_t>(n));
        text_[n] = '\0';
    }
    length_ = n;
    return *this;
}

boundstring& boundstring::operator=(const boundstring& other) {
    if (this != &other) {
        *this = other.text_;
    }
    return *this;
}

boundstring& boundstring::operator=(char c) {
    if (capacity_ < 2) {
        delete[] text_;
        text_ = new char[2];
        capacity_ = 2;
    }
    text_[0] = c;
    text_[1] = '\0';
    length_ = 1;
    return *this;
}

void boundstring::grow(int32_t newLength, bool singleCharacter) {
    if (newLength < capacity_) {
        return;
    }
    if (newLength >= std::numeric_limits<int32_t>::max() / 4) {
        throw std::bad_alloc(); // as much as the length can count, whatever memory is left
    }
    // One character at a time doubles, so a word of n letters costs log2(n) copies.
    int32_t newCapacity = newLength + 1;
    if (singleCharacter) {
        newCapacity *= 2;
    }
    char* buffer = copyOf(text_, length_, newCapacity);
    delete[] text_;
    text_ = buffer;
    capacity_ = newCapacity;
}

boundstring& boundstring::operator+=(const boundstring& other) {
    const boundstring copy(other); // appending a string to itself must see the old text
    const int32_t newLength = length_ + copy.length_;
    grow(newLength, copy.length_ == 1);
    std::memcpy(text_ + length_, copy.text_, static_cast<size_t>(copy.length_) + 1);
    length_ = newLength;
    return *this;
}

boundstring& boundstring::operator+=(char c) {
    grow(length_ + 1, true);
    text_[length_] = c;
    text_[length_ + 1] = '\0';
    ++length_;
    return *this;
}

char boundstring::operator[](int32_t k) const {
    if (k < 0 || k >= length_) {
        std::cerr << "index out of range: " << k << " string: " << text_ << std::endl;
        endProgram(1);
    }
    return text_[k];
}

bool operator==(const boundstring& a, const boundstring& b) {
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool operator==(const boundstring& a, const char* b) {
    return std::strcmp(a.c_str(), b) == 0;
}

std::ostream& operator<<(std::ostream& out, const boundstring& s) {
    return out << s.c_str();
}

std::istream& readWord(std::istream& in, boundstring& word, int32_t longest) {
    word = "";
    char c = '\0';
    if (longest <= 0 || !(in >> c)) {
        return in;
    }
    word += c;
    while (word.length() < longest) {
        const int next = in.peek();
        if (next == std::char_traits<char>::eof() || std::isspace(next) != 0) {
            break;
        }
        word += static_cast<char>(in.get());
    }
    return in; // at the end of the input only eofbit is set: a word that ends it is a word
}

std::istream& operator>>(std::istream& in, boundstring& word) {
    return readWord(in, word);
}
