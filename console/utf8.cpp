#include "console/utf8.h"

namespace {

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

} // namespace

Utf8Character decodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    const size_t length = sequenceLength(lead);
    if (length == 0) {
        return {};
    }
    if (length == 1) {
        return {lead, 1, true};
    }
    char32_t c = lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) {
            return {kReplacementCharacter, 0, false};
        }
        const auto next = static_cast<unsigned char>(bytes[i]);
        const bool fits = i == 1 ? secondByteFits(lead, next) : (next & 0xC0) == 0x80;
        if (!fits) {
            return {kReplacementCharacter, i, false};
        }
        c = (c << 6) | (next & 0x3Fu);
    }
    return {c, length, true};
}
