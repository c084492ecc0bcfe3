// Windows console input records turned into key presses, apart from the console itself so
// that tests can feed it records.
#pragma once

#include "console/windows/windows.h"

// No key yet: the record was not a key press, or only the first half of one.
constexpr int kNoKey = -1;
// Keys without a character (arrows, function keys) come back as this plus their virtual-key
// code, beyond Unicode, so that no character is mistaken for one of them.
constexpr int kVirtualKeyBase = 0x110000;

// A character outside the Basic Multilingual Plane arrives as two UTF-16 halves, in two
// records; the first half waits here for the second.
struct KeyDecoder {
    wchar_t highSurrogate = 0;
};

// The key that this record completes, or kNoKey. Key-downs are keys; key-ups, lone modifier
// and lock keys, and mouse, focus, menu and window-size records are not. A character typed
// on the numeric pad with Alt held arrives when Alt is let go, and is one key.
int decodeKeyRecord(KeyDecoder& decoder, const INPUT_RECORD& record);
