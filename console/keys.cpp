#include "console/keys.h"

#include "console/utf8.h"

#include <string_view>

namespace {

constexpr unsigned char kEscape = 0x1b;

// A broken character is still one key, and the byte that broke it is the next.
size_t characterLength(std::span<const unsigned char> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return decodeUtf8(text).length;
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
