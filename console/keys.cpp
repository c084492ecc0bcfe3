#include "console/keys.h"

namespace {

constexpr unsigned char kEscape = 0x1b;

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Bytes of a UTF-8 character announced by its lead byte; 1 for anything that is no lead.
size_t utf8Length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

size_t characterLength(std::span<const unsigned char> bytes) {
    const size_t wanted = utf8Length(bytes[0]);
    size_t n = 1;
    while (n < wanted && n < bytes.size() && isContinuation(bytes[n])) {
        ++n;
    }
    // A byte that cannot continue the character ends it early: a broken character is still
    // one key, and the byte that broke it is the next.
    if (n < wanted && n == bytes.size()) {
        return 0;
    }
    return n;
}

// ESC [ parameters, intermediates, final byte (0x40 to 0x7E): arrows, function keys,
// Home, End and their modified forms.
size_t controlSequenceLength(std::span<const unsigned char> bytes) {
    for (size_t n = 2; n < bytes.size(); ++n) {
        const unsigned char c = bytes[n];
        if (c >= 0x40 && c <= 0x7E) {
            return n + 1;
        }
        if (c < 0x20 || c > 0x3F) {
            return n; // not a sequence after all: the stray byte is the next key
        }
    }
    return 0;
}

} // namespace

size_t firstKeyLength(std::span<const unsigned char> bytes) {
    if (bytes.empty()) {
        return 0;
    }
    if (bytes[0] != kEscape) {
        return characterLength(bytes);
    }
    if (bytes.size() == 1) {
        return 0; // Escape alone, or the start of a sequence: only time can tell
    }
    if (bytes[1] == '[') {
        return controlSequenceLength(bytes);
    }
    if (bytes[1] == 'O') {
        return bytes.size() > 2 ? 3 : 0; // ESC O P: F1 to F4, keypad keys
    }
    // Alt with any key, Alt with an arrow included (ESC ESC [ A).
    const size_t rest = firstKeyLength(bytes.subspan(1));
    return rest == 0 ? 0 : rest + 1;
}
