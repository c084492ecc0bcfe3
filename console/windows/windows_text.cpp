/*
 * Converts text between the console's UTF-16 and the program's UTF-8 in both directions, keeping
 * what a cut can leave behind in structs the caller owns across calls. appendTypedText walks typed
 * UTF-16 units, pairing surrogate halves held in the reader, dropping CR and stopping at a
 * line-start Ctrl-Z. appendConsoleText first joins any carried partial UTF-8 bytes to the new
 * bytes, then decodes them and writes UTF-16 with a CR before each LF. consoleChunk sizes one
 * console write so that it never ends between two halves. Successive calls for one stream must
 * share the same reader or carry.
 */
#include "console/windows/windows_text.h"

#include "console/utf8.h"

#include <cstdint>

namespace {

constexpr wchar_t kEndOfFile = 0x1A; // Ctrl-Z
constexpr char32_t kReplacement = kReplacementCharacter;

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Picks the byte count from the code point's range, with lead-byte bits then six bits per
// continuation byte; for example U+00E9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&out](char32_t bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

// Above the first 65536 points, splits into two halves; for example U+1F600 leaves bits 0xF600 and
// gives 0xD83D 0xDE00.
void appendUtf16(std::wstring& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        const char32_t bits = c - 0x10000;
        out += static_cast<wchar_t>(0xD800 + (bits >> 10));
        out += static_cast<wchar_t>(0xDC00 + (bits & 0x3FF));
    }
}

} // namespace

void appendTypedText(ConsoleLineReader& reader, std::wstring_view typed, std::string& out) {
    for (const wchar_t unit : typed) {
        // Once ended, the rest of this read and every later read add nothing.
        if (reader.ended) {
            return;
        }
        const auto c = static_cast<char32_t>(unit);
        // A high half kept from the previous unit, possibly from an earlier read, is used up here
        // whether or not this unit pairs with it.
        if (reader.highSurrogate != 0) {
            const auto high = static_cast<char32_t>(reader.highSurrogate);
            reader.highSurrogate = 0;
            if (isLowSurrogate(c)) {
                // For example 0xD83D then 0xDE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
                continue;
            }
            // An unpaired high half becomes U+FFFD, and the current unit is then handled as usual
            // below.
            appendUtf8(out, kReplacement);
        }
        if (unit == kEndOfFile) {
            // Ctrl-Z leaves atLineStart as it was, so it ends the input only if nothing but CR
            // came since the last LF.
            reader.ended = reader.atLineStart;
            continue;
        }
        if (unit == L'\r') {
            continue;
        }
        // Only LF sets the line start again; any other unit, a high half included, clears it.
        reader.atLineStart = unit == L'\n';
        if (isHighSurrogate(c)) {
            reader.highSurrogate = unit;
        } else {
            appendUtf8(out, isLowSurrogate(c) ? kReplacement : c);
        }
    }
}

void appendConsoleText(Utf8Carry& carry, std::string_view utf8, std::wstring& out) {
    // joined owns the combined bytes, so the view still points at live memory after reassignment.
    std::string joined;
    if (!carry.bytes.empty()) {
        joined = carry.bytes;
        joined += utf8;
        utf8 = joined;
        carry.bytes.clear();
    }
    while (!utf8.empty()) {
        const Utf8Character decoded = decodeUtf8(utf8);
        // A zero length leaves the cut-off tail, which waits in carry and is decoded with the next
        // call's bytes.
        if (decoded.length == 0) {
            carry.bytes.assign(utf8);
            return;
        }
        // A CR already in the input stays, so CR LF is written as CR CR LF.
        if (decoded.point == U'\n') {
            out += L'\r';
        }
        appendUtf16(out, decoded.point);
        utf8.remove_prefix(decoded.length);
    }
}

// For example, with 5 units, most 4 and a high half at index 3, the write takes 3. When most is 1
// it stays 1, so a lone leading high half still moves forward.
size_t consoleChunk(std::wstring_view text, size_t most) {
    if (text.size() <= most) {
        return text.size();
    }
    if (most > 1 && isHighSurrogate(static_cast<char32_t>(text[most - 1]))) {
        return most - 1;
    }
    return most;
}
