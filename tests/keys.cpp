/*
 * Checks firstKeyLength, which counts how many leading bytes of a buffer make up one key and stops
 * before the next key. A key is a plain byte, a whole escape sequence, an Alt-prefixed key or a
 * whole UTF-8 character. A broken sequence ends just before the byte that breaks it. A buffer that
 * ends inside a key gives 0, meaning more bytes are needed.
 */
#include "console/keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Passes the string's bytes as unsigned, so lead bytes from 0x80 upward reach the function
// unchanged.
size_t firstKeyOf(const std::string& bytes) {
    return firstKeyLength(
        std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

} // namespace

TEST(Keys, EveryByteOfTheFirstKeyAndNoneOfTheNext) {
    const struct {
        const char* name;
        std::string bytes;
        size_t length;
    } cases[] = {
        {"letter", "kx", 1},
        {"Up arrow", "\x1b[A6", 3},
        {"F1", "\x1bOP6", 3},
        {"F5", "\x1b[15~6", 5},
        {"Ctrl+Right", "\x1b[1;5C", 6},
        {"Alt+x", "\x1bx6", 2},
        {"Alt+Up", "\x1b\x1b[A6", 4},
        {"e acute", "\xc3\xa9!", 2},
        {"euro sign", "\xe2\x82\xac", 3},
        {"emoji", "\xf0\x9f\x98\x80x", 4},
        {"lead byte cut short by a letter", "\xc3z", 1},
        {"stray continuation byte", "\xa9x", 1},
        {"sequence broken by a control character", "\x1b[1\r", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(firstKeyOf(c.bytes), c.length) << c.name;
    }
}

// Every string here stops partway through a key, so each must give 0; the empty buffer counts as
// cut short too.
TEST(Keys, AKeyCutShortNeedsMoreBytes) {
    for (const std::string bytes : {"", "\x1b", "\x1b[", "\x1b[15", "\x1bO", "\x1b\x1b[", "\xc3",
                                    "\xe2\x82", "\xf0\x9f\x98"}) {
        EXPECT_EQ(firstKeyOf(bytes), 0u) << bytes.size() << " bytes";
    }
}
