/*
 * Makes outside text printable without control sequences. appendVisible echoes as a terminal
 * would, writing control bytes in caret form and keeping only whole UTF-8 characters from U+00A0
 * up; visible wraps it in a fresh string. shown keeps printable ASCII and those same characters
 * but writes every other byte, newlines included, as \xNN. escaped hex-writes every non-ASCII byte
 * too, doubles backslashes and cuts at a byte count.
 */
#include "console/visible.h"

#include "console/utf8.h"

void appendVisible(std::string& to, std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\n' || c == '\t' || (c >= ' ' && c < 0x7f)) {
            to += static_cast<char>(c);
            ++at;
        } else if (c < ' ' || c == 0x7f) {
            to += '^';
            // Flipping bit 6 gives caret notation: 0x01 becomes ^A, ESC (0x1B) becomes ^[, DEL
            // (0x7F) becomes ^?.
            to += static_cast<char>(c ^ 0x40);
            ++at;
        } else {
            // Beyond ASCII only a whole printable character: never a C1 control.
            const Utf8Character character = decodeUtf8(text.substr(at));
            // U+0080 to U+009F decode as valid two-byte characters but are C1 controls. A bad
            // sequence costs one '?' per byte, and the next byte is tried anew.
            if (character.valid && character.point >= 0xA0) {
                to.append(text.substr(at, character.length));
                at += character.length;
            } else {
                to += '?';
                ++at;
            }
        }
    }
}

std::string visible(std::string_view text) {
    std::string out;
    appendVisible(out, text);
    return out;
}

namespace {

void appendHex(std::string& to, unsigned char byte) {
    constexpr const char* kHex = "0123456789abcdef";
    to += "\\x";
    to += kHex[byte >> 4];
    to += kHex[byte & 0xf];
}

} // namespace

std::string shown(std::string_view text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= ' ' && c < 0x7f) {
            out += static_cast<char>(c);
            ++at;
            continue;
        }
        const Utf8Character character = decodeUtf8(text.substr(at));
        if (c >= 0x80 && character.valid && character.point >= 0xA0) {
            out.append(text.substr(at, character.length));
            at += character.length;
        } else {
            appendHex(out, c);
            ++at;
        }
    }
    return out;
}

std::string escaped(std::string_view text, size_t longest) {
    std::string out;
    // substr clamps longest to the size, so the default keeps every byte.
    for (const char c : text.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            out += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            appendHex(out, byte);
        }
    }
    if (text.size() > longest) {
        out += "...";
    }
    return out;
}
