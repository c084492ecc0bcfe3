/*
 * Checks the Windows console text conversions in both directions. appendTypedText turns UTF-16
 * reads into UTF-8 lines ending in "\n", and sets the reader's ended flag at a Ctrl-Z that starts
 * a line. appendConsoleText turns UTF-8 writes into UTF-16 with "\r\n" line ends, keeping an
 * unfinished character in a Utf8Carry until its rest arrives. consoleChunk picks how many UTF-16
 * units to write at most without splitting a surrogate pair. One reader or carry lives for the
 * whole of each case.
 */
#include "console/windows/windows_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds the reads in order and collects what the game would read.
struct Typed {
    std::string text;
    bool ended = false;
};

// One reader serves all the reads, so a surrogate half or a partial line from one read joins the
// next.
Typed typedLines(const std::vector<std::wstring>& reads) {
    ConsoleLineReader reader;
    Typed typed;
    for (const std::wstring& read : reads) {
        appendTypedText(reader, read, typed.text);
    }
    // Read only after the last read, so text that follows a Ctrl-Z end shows whether it was
    // ignored.
    typed.ended = reader.ended;
    return typed;
}

// A single carry spans all the writes, so bytes of a character cut between writes are joined.
std::wstring shown(const std::vector<std::string>& writes) {
    Utf8Carry carry;
    std::wstring text;
    for (const std::string& write : writes) {
        appendConsoleText(carry, write, text);
    }
    return text;
}

} // namespace

// Ctrl-Z ends input only at the start of a line. Inside a line, or where a long line goes on, it
// is dropped and the line continues. Broken halves become the replacement character.
TEST(WindowsText, TypedLinesReadAsUtf8Lines) {
    const struct {
        const char* what;
        std::vector<std::wstring> reads;
        std::string text;
        bool ended;
    } cases[] = {
        {"a name", {L"Zo\u00eb\r\n"}, "Zo\xc3\xab\n", false},
        {"beyond the BMP", {L"\U0001F34B\r\n"}, "\xf0\x9f\x8d\x8b\n", false},
        {"halves cut between two reads", {L"a\xD83C", L"\xDF4B\r\n"}, "a\xf0\x9f\x8d\x8b\n", false},
        {"a line longer than one read", {L"abc", L"def\r\n"}, "abcdef\n", false},
        {"Ctrl-Z then Enter", {L"\x1a\r\n"}, "", true},
        {"Ctrl-Z after a line", {L"Ann\r\n", L"\x1a\r\n", L"Bob\r\n"}, "Ann\n", true},
        {"Ctrl-Z after lines in one read", {L"Ann\r\n\x1a\r\nBob\r\n"}, "Ann\n", true},
        {"Ctrl-Z inside a line", {L"An\x1an\r\n", L"Bob\r\n"}, "Ann\nBob\n", false},
        {"Ctrl-Z where a long line goes on", {L"abc", L"\x1a\r\n"}, "abc\n", false},
        {"an empty line", {L"\r\n"}, "\n", false},
        {"a lone low half", {L"\xDC00x\r\n"}, "\xef\xbf\xbdx\n", false},
        {"a high half and no low", {L"\xD83Cx\r\n"}, "\xef\xbf\xbdx\n", false},
    };
    for (const auto& c : cases) {
        const Typed typed = typedLines(c.reads);
        EXPECT_EQ(typed.text, c.text) << c.what;
        EXPECT_EQ(typed.ended, c.ended) << c.what;
    }
}

// Each invalid byte becomes its own replacement character: two for the overlong form and three for
// the encoded surrogate. Escape sequences pass through unchanged.
TEST(WindowsText, TheGamesTextShowsAsWrittenWithConsoleLineEnds) {
    const struct {
        const char* what;
        std::vector<std::string> writes;
        std::wstring text;
    } cases[] = {
        {"plain lines", {"a\nb\n"}, L"a\r\nb\r\n"},
        {"a name", {"Zo\xc3\xab: I have $10000\n"}, L"Zo\u00eb: I have $10000\r\n"},
        {"beyond the BMP", {"\xf0\x9f\x8d\x8b"}, L"\U0001F34B"},
        {"a letter cut between writes", {"Zo\xc3", "\xab!"}, L"Zo\u00eb!"},
        {"four bytes cut twice", {"\xf0\x9f", "\x8d", "\x8b"}, L"\U0001F34B"},
        {"a stray continuation byte", {"a\x80z"}, L"a\uFFFDz"},
        {"a lead byte broken off", {"\xc3z"}, L"\uFFFDz"},
        {"an overlong form", {"\xc0\xaf"}, L"\uFFFD\uFFFD"},
        {"an encoded surrogate", {"\xed\xa0\x80"}, L"\uFFFD\uFFFD\uFFFD"},
        {"the clear sequence", {"\033[H\033[2J"}, L"\033[H\033[2J"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shown(c.writes), c.text) << c.what;
    }
}

// Two bytes of a three-byte character wait in the carry and add nothing. The third byte completes
// U+20AC and empties the carry.
TEST(WindowsText, ACharacterCutOffWaitsForItsRest) {
    Utf8Carry carry;
    std::wstring text;
    appendConsoleText(carry, "ab\xe2\x82", text);
    EXPECT_EQ(text, L"ab");
    EXPECT_EQ(carry.bytes, "\xe2\x82");
    appendConsoleText(carry, "\xac", text);
    EXPECT_EQ(text, L"ab\u20ac");
    EXPECT_TRUE(carry.bytes.empty());
}

// A pair that would straddle the limit is held back by one unit: "abc" plus the lemon with most 4
// gives 3. With room for only one unit the pair is cut, so the result is 1 rather than 0.
TEST(WindowsText, ConsoleWritesNeverSplitACharacterInTwoHalves) {
    const std::wstring lemon = L"\xD83C\xDF4B";
    const struct {
        const char* what;
        std::wstring text;
        size_t most;
        size_t expected;
    } cases[] = {
        {"all of a short text", L"abc", 4, 3},
        {"exactly the most", L"abcd", 4, 4},
        {"a plain cut", L"abcdef", 4, 4},
        {"a pair across the edge waits", L"abc" + lemon + L"d", 4, 3},
        {"a pair just inside goes whole", L"ab" + lemon + L"d", 4, 4},
        {"a pair right after the edge", L"abcd" + lemon, 4, 4},
        {"a lone high half at the edge waits too",
         L"abc\xD83C"
         L"de",
         4, 3},
        {"a pair at the start of a one-unit chunk is cut", lemon, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(consoleChunk(c.text, c.most), c.expected) << c.what;
    }
}
