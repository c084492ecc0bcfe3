// The console speaks UTF-16 and the game's streams UTF-8: the conversions between them, apart
// from the console so that tests can feed them text.
#pragma once

#include <string>
#include <string_view>

// What a typed line carries over to the next read: a line longer than one read, or a
// character in two UTF-16 halves, can be cut between two reads.
struct ConsoleLineReader {
    bool atLineStart = true;
    wchar_t highSurrogate = 0;
    bool ended = false; // Ctrl-Z began a line: nothing after it is input
};

// Appends the UTF-8 of what one console read returned to out. Enter's CR is dropped (the line
// ends in LF, as from a pipe). Ctrl-Z at the start of a line ends the input there; elsewhere
// it is dropped and the line kept whole. A lone UTF-16 half becomes U+FFFD.
void appendTypedText(ConsoleLineReader& reader, std::wstring_view typed, std::string& out);

// The bytes of a UTF-8 character cut off at the end of one write, kept for the next.
struct Utf8Carry {
    std::string bytes;
};

// Appends the UTF-16 of the game's UTF-8 to out, each LF as CR LF as a console line ends. A
// character cut off at the end waits in carry; a byte that begins or continues no character
// becomes U+FFFD.
void appendConsoleText(Utf8Carry& carry, std::string_view utf8, std::wstring& out);

// How many of text's first units one console write takes: at most most, and never only the
// first half of a character in two UTF-16 halves, which the console would show as two U+FFFD.
size_t consoleChunk(std::wstring_view text, size_t most);
