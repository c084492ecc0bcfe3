/*
 * Checks decodeKeyRecord by building console input records by hand and feeding them one at a time
 * to a fresh KeyDecoder. Each case reports the first key that comes out and how many records it
 * took. The cases cover modifiers and lock keys, key-ups, non-key records, characters split into
 * two UTF-16 halves, and Alt codes typed on the number pad. One test shows that a waiting high
 * half is dropped when a plain key arrives instead.
 */
#include "console/windows/windows_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Fields that are not set, such as the scan code, stay zero.
INPUT_RECORD keyRecord(bool down, WORD virtualKey, wchar_t c, DWORD controls = 0) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    record.Event.KeyEvent.uChar.UnicodeChar = c;
    record.Event.KeyEvent.dwControlKeyState = controls;
    return record;
}

INPUT_RECORD down(WORD virtualKey, wchar_t c = 0, DWORD controls = 0) {
    return keyRecord(true, virtualKey, c, controls);
}

INPUT_RECORD up(WORD virtualKey, wchar_t c = 0, DWORD controls = 0) {
    return keyRecord(false, virtualKey, c, controls);
}

// Only the event type is set, and the rest of the record stays zeroed.
INPUT_RECORD otherRecord(WORD type) {
    INPUT_RECORD record{};
    record.EventType = type;
    return record;
}

// Feeds the records in order: the first key they make, and how many records it took.
struct Decoded {
    // kNoKey until some record yields a key.
    int key = kNoKey;
    size_t used = 0;
};

// Each call uses a new decoder, so no half character or Alt state leaks between cases. used is the
// position of the record that gave the key, counted from one. With Shift and then 'A', the key
// comes at index 1, so used is 2. If no record gives a key, used is the whole count.
Decoded decode(const std::vector<INPUT_RECORD>& records) {
    KeyDecoder decoder;
    for (size_t i = 0; i < records.size(); ++i) {
        const int key = decodeKeyRecord(decoder, records[i]);
        if (key != kNoKey) {
            return {key, i + 1};
        }
    }
    return {kNoKey, records.size()};
}

} // namespace

TEST(WindowsKeys, OneKeyPressIsOneKeyWhateverCameBeforeIt) {
    // used counts the records skipped before the key as well. In the Alt code case the character
    // arrives only on the sixth record, Alt's key-up, so all six are used.
    const struct {
        const char* what;
        std::vector<INPUT_RECORD> records;
        int key;
        size_t used;
    } cases[] = {
        {"a letter", {down('Q', L'q'), up('Q', L'q')}, 'q', 1},
        {"Enter", {down(VK_RETURN, L'\r')}, '\r', 1},
        {"the Up arrow", {down(VK_UP, 0, ENHANCED_KEY)}, kVirtualKeyBase + VK_UP, 1},
        {"F5", {down(VK_F5)}, kVirtualKeyBase + VK_F5, 1},
        {"e acute", {down(0xDE, L'\u00e9')}, 0xE9, 1},
        {"Shift then a capital",
         {down(VK_SHIFT, 0, SHIFT_PRESSED), down('A', L'A', SHIFT_PRESSED)},
         'A',
         2},
        {"Alt and a letter",
         {down(VK_MENU, 0, LEFT_ALT_PRESSED), down('X', L'x', LEFT_ALT_PRESSED)},
         'x',
         2},
        {"Ctrl and a letter",
         {down(VK_CONTROL, 0, LEFT_CTRL_PRESSED), down('A', 1, LEFT_CTRL_PRESSED)},
         1,
         2},
        {"the key-up of the key before the wait", {up('Q', L'q'), down('W', L'w')}, 'w', 2},
        {"mouse, focus, menu and size records",
         {otherRecord(MOUSE_EVENT), otherRecord(FOCUS_EVENT), otherRecord(MENU_EVENT),
          otherRecord(WINDOW_BUFFER_SIZE_EVENT), down(VK_SPACE, L' ')},
         ' ',
         5},
        {"lone modifier and lock keys",
         {down(VK_LSHIFT), down(VK_RCONTROL), down(VK_LWIN), down(VK_CAPITAL), down(VK_NUMLOCK),
          down(VK_SCROLL), down('Z', L'z')},
         'z',
         7},
        {"an emoji in two halves", {down(0, 0xD83D), down(0, 0xDE00)}, 0x1F600, 2},
        {"an Alt code: Alt held, 1 3 0 on the pad, Alt let go",
         {down(VK_MENU, 0, LEFT_ALT_PRESSED), down(VK_NUMPAD1, 0, LEFT_ALT_PRESSED),
          up(VK_NUMPAD1, 0, LEFT_ALT_PRESSED), down(VK_NUMPAD3, 0, LEFT_ALT_PRESSED),
          down(VK_INSERT, 0, LEFT_ALT_PRESSED), up(VK_MENU, L'\u00e9')},
         0xE9,
         6},
        {"Alt and the Up arrow, not an Alt code",
         {down(VK_UP, 0, LEFT_ALT_PRESSED | ENHANCED_KEY)},
         kVirtualKeyBase + VK_UP,
         1},
    };
    // A failed expectation names its case through what.
    for (const auto& c : cases) {
        const Decoded decoded = decode(c.records);
        EXPECT_EQ(decoded.key, c.key) << c.what;
        EXPECT_EQ(decoded.used, c.used) << c.what;
    }
}

// Here decode must return kNoKey, which means it consumed every record without a key coming out.
TEST(WindowsKeys, RecordsThatAreNoKeyPressLeaveTheWaitWaiting) {
    const struct {
        const char* what;
        std::vector<INPUT_RECORD> records;
    } cases[] = {
        {"key-ups only", {up('Q', L'q'), up(VK_RETURN, L'\r')}},
        {"Alt let go without a code", {down(VK_MENU, 0, LEFT_ALT_PRESSED), up(VK_MENU)}},
        {"the first half of an emoji", {down(0, 0xD83D)}},
        {"a window resize", {otherRecord(WINDOW_BUFFER_SIZE_EVENT)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(c.records).key, kNoKey) << c.what;
    }
}

// A lone high half yields nothing and stays in the decoder until the next record.
TEST(WindowsKeys, AHalfCharacterIsDroppedWhenAnotherKeyComes) {
    KeyDecoder decoder;
    EXPECT_EQ(decodeKeyRecord(decoder, down(0, 0xD83D)), kNoKey);
    EXPECT_EQ(decodeKeyRecord(decoder, down('A', L'a')), 'a');
    // The plain key both comes out as 'a' and clears the stored half back to 0.
    EXPECT_EQ(decoder.highSurrogate, 0);
}
