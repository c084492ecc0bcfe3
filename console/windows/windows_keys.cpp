#include "console/windows/windows_keys.h"

namespace {

bool isModifierOrLock(WORD key) {
    switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
        return true;
    default:
        return false;
    }
}

// The digits of an Alt code: the numeric pad with Alt held and no character yet. Without
// Num Lock the pad sends Insert, End, the arrows and so on, marked as not enhanced.
bool isAltCodeDigit(const KEY_EVENT_RECORD& key) {
    if ((key.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) == 0 ||
        key.uChar.UnicodeChar != 0) {
        return false;
    }
    if (key.wVirtualKeyCode >= VK_NUMPAD0 && key.wVirtualKeyCode <= VK_NUMPAD9) {
        return true;
    }
    if ((key.dwControlKeyState & ENHANCED_KEY) != 0) {
        return false;
    }
    switch (key.wVirtualKeyCode) {
    case VK_INSERT:
    case VK_END:
    case VK_DOWN:
    case VK_NEXT:
    case VK_LEFT:
    case VK_CLEAR:
    case VK_RIGHT:
    case VK_HOME:
    case VK_UP:
    case VK_PRIOR:
        return true;
    default:
        return false;
    }
}

bool isHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool isLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

int decodeKeyRecord(KeyDecoder& decoder, const INPUT_RECORD& record) {
    if (record.EventType != KEY_EVENT) {
        return kNoKey;
    }
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    const wchar_t c = key.uChar.UnicodeChar;
    if (key.bKeyDown == FALSE) {
        // Letting go of Alt delivers the character of an Alt code.
        const bool altCode = key.wVirtualKeyCode == VK_MENU && c != 0;
        if (!altCode) {
            return kNoKey;
        }
    } else if (isModifierOrLock(key.wVirtualKeyCode) || isAltCodeDigit(key)) {
        return kNoKey;
    }

    if (isHighSurrogate(c)) {
        decoder.highSurrogate = c;
        return kNoKey;
    }
    const wchar_t high = decoder.highSurrogate;
    decoder.highSurrogate = 0;
    if (isLowSurrogate(c) && high != 0) {
        return 0x10000 + ((high - 0xD800) << 10) + (c - 0xDC00);
    }
    if (c != 0) {
        return c;
    }
    return kVirtualKeyBase + key.wVirtualKeyCode;
}
