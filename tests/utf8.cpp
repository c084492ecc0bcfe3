#include "console/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, OneCharacterAtTheStart) {
    const struct {
        std::string bytes;
        char32_t point;
        size_t length;
        bool valid;
    } cases[] = {
        {"A", U'A', 1, true},
        {"\xc3\xab!", 0xEB, 2, true},                  // a two-byte letter, then the next
        {"\xf0\x9f\x8d\x8b", 0x1F34B, 4, true},        // beyond the Basic Multilingual Plane
        {"\xe2\x82", kReplacementCharacter, 0, false}, // cut: the rest is on its way
        {"\xc3"
         "A",
         kReplacementCharacter, 1, false},                     // broken: the A begins the next
        {"\x80", kReplacementCharacter, 1, false},             // begins nothing
        {"\xc0\xaf", kReplacementCharacter, 1, false},         // an overlong lead
        {"\xe0\x80\x80", kReplacementCharacter, 1, false},     // an overlong three-byte form
        {"\xed\xa0\x80", kReplacementCharacter, 1, false},     // a surrogate
        {"\xf4\x90\x80\x80", kReplacementCharacter, 1, false}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        const Utf8Character decoded = decodeUtf8(c.bytes);
        const std::string shown = ::testing::PrintToString(c.bytes);
        EXPECT_EQ(decoded.point, c.point) << shown;
        EXPECT_EQ(decoded.length, c.length) << shown;
        EXPECT_EQ(decoded.valid, c.valid) << shown;
    }
}
