#include "console/windows/windows_text.h"

#include <cstdint>

namespace {

constexpr wchar_t kEndOfFile = 0x1A; // Ctrl-Z
constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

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

void appendUtf16(std::wstring& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<wchar_t>(c);
    } else {
        const char32_t bits = c - 0x10000;
        out += static_cast<wchar_t>(0xD800 + (bits >> 10));
        out += static_cast<wchar_t>(0xDC00 + (bits & 0x3FF));
    }
}

// Bytes of the character that lead begins; 0 for a byte that begins none.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The second byte's narrower range after E0, ED, F0 and F4: no overlong form, no surrogate,
// nothing past U+10FFFF.
bool secondByteFits(unsigned char lead, unsigned char second) {
    switch (lead) {
    case 0xE0:
        return second >= 0xA0 && second <= 0xBF;
    case 0xED:
        return second >= 0x80 && second <= 0x9F;
    case 0xF0:
        return second >= 0x90 && second <= 0xBF;
    case 0xF4:
        return second >= 0x80 && second <= 0x8F;
    default:
        return (second & 0xC0) == 0x80;
    }
}

struct Decoded {
    char32_t c = kReplacement;
    size_t used = 1; // 0: the character goes on past the end
};

Decoded decodeOne(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const size_t length = sequenceLength(lead);
    if (length == 0) {
        return {};
    }
    if (length == 1) {
        return {lead, 1};
    }
    char32_t c = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return {kReplacement, 0};
        }
        const auto next = static_cast<unsigned char>(bytes[i]);
        const bool fits = i == 1 ? secondByteFits(lead, next) : (next & 0xC0) == 0x80;
        if (!fits) {
            return {kReplacement, i}; // the byte that broke it starts the next character
        }
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

} // namespace

void appendTypedText(ConsoleLineReader& reader, std::wstring_view typed, std::string& out) {
    for (const wchar_t unit : typed) {
        if (reader.ended) {
            return;
        }
        const auto c = static_cast<char32_t>(unit);
        if (reader.highSurrogate != 0) {
            const auto high = static_cast<char32_t>(reader.highSurrogate);
            reader.highSurrogate = 0;
            if (isLowSurrogate(c)) {
                appendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00));
                continue;
            }
            appendUtf8(out, kReplacement);
        }
        if (unit == kEndOfFile) {
            reader.ended = reader.atLineStart;
            continue;
        }
        if (unit == L'\r') {
            continue;
        }
        reader.atLineStart = unit == L'\n';
        if (isHighSurrogate(c)) {
            reader.highSurrogate = unit;
        } else {
            appendUtf8(out, isLowSurrogate(c) ? kReplacement : c);
        }
    }
}

void appendConsoleText(Utf8Carry& carry, std::string_view utf8, std::wstring& out) {
    std::string joined;
    if (!carry.bytes.empty()) {
        joined = carry.bytes;
        joined += utf8;
        utf8 = joined;
        carry.bytes.clear();
    }
    while (!utf8.empty()) {
        const Decoded decoded = decodeOne(utf8);
        if (decoded.used == 0) {
            carry.bytes.assign(utf8);
            return;
        }
        if (decoded.c == U'\n') {
            out += L'\r';
        }
        appendUtf16(out, decoded.c);
        utf8.remove_prefix(decoded.used);
    }
}
