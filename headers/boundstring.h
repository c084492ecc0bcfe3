// The game's one text type: an owned, zero-terminated buffer that grows by
// doubling when characters are appended one at a time.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <limits>

class boundstring {
  public:
    boundstring();
    // cppcheck-suppress noExplicitConstructor
    boundstring(const char* s); // NOLINT(google-explicit-constructor): texts convert freely
    boundstring(const boundstring& other);
    ~boundstring();

    boundstring& operator=(const char* s);
    boundstring& operator=(const boundstring& other);
    boundstring& operator=(char c);
    boundstring& operator+=(const boundstring& other);
    boundstring& operator+=(char c);

    int32_t length() const { return length_; }
    int32_t capacity() const { return capacity_; }
    const char* c_str() const { return text_; }

    // Checked: an index outside the text ends the program with status 1.
    char operator[](int32_t k) const;

  private:
    void grow(int32_t newLength, bool singleCharacter);

    int32_t length_;
    int32_t capacity_;
    char* text_;
};

bool operator==(const boundstring& a, const boundstring& b);
bool operator==(const boundstring& a, const char* b);
std::ostream& operator<<(std::ostream& out, const boundstring& s);

// Reads one white-space-delimited word; empty only when the input has ended.
// The white space that ends the word is left for the next read. At most longest characters
// are taken: the rest of a longer word is left in the stream too.
std::istream& readWord(std::istream& in, boundstring& word,
                       int32_t longest = std::numeric_limits<int32_t>::max());
std::istream& operator>>(std::istream& in, boundstring& word);
