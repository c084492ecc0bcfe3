// Decoding one UTF-8 character: for whole keys, for the Windows console's UTF-16, and for the
// journal's echo of replayed answers.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

struct Utf8Character {
    char32_t point = kReplacementCharacter;
    // Bytes it takes: 1 for a byte that begins no character, fewer than its lead announces when
    // a byte breaks it (that byte begins the next), 0 when the bytes end inside it.
    size_t length = 1;
    bool valid = false; // a whole, shortest-form character: no surrogate, nothing past U+10FFFF
};

// The character at the start of bytes, which must not be empty.
Utf8Character decodeUtf8(std::string_view bytes);
