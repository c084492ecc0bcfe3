// Standard input, output and error (Windows). A console is read and written in UTF-16, so that
// any name typed shows as typed whatever the console's code page; pipes and files go through
// the C runtime's descriptors 0, 1 and 2 in text mode, as before (lines end in CR LF, and
// Ctrl-Z, like the end of the pipe, ends the input).
#include "console/platform.h"
#include "console/windows/windows.h"
#include "console/windows/windows_control.h"
#include "console/windows/windows_modes.h"
#include "console/windows/windows_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <io.h>
#include <string>

namespace {

// One call of the runtime reads or writes at most this much; it takes an unsigned count.
constexpr size_t kMostAtOnce = 1U << 20;
// UTF-16 units per console read or write; old consoles refuse writes near 64 KB.
constexpr DWORD kConsoleUnits = 4096;

// The runtime calls a pipe whose reader has gone EINVAL; the system's own error says more.
int lastWriteError() {
    const unsigned long system = _doserrno;
    if (system == ERROR_NO_DATA || system == ERROR_BROKEN_PIPE ||
        system == ERROR_PIPE_NOT_CONNECTED) {
        return EPIPE;
    }
    return errno;
}

unsigned chunk(size_t size) {
    return static_cast<unsigned>(size < kMostAtOnce ? size : kMostAtOnce);
}

// The standard handle when it is a console, else nullptr. Asked at every transfer, which costs
// one call and keeps no answer that could go stale.
HANDLE consoleHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
        GetConsoleMode(handle, &mode) == FALSE) {
        return nullptr;
    }
    return handle;
}

RawTransfer writeTo(int fd, const char* bytes, size_t size) {
    for (;;) {
        const int n = _write(fd, bytes, chunk(size));
        if (n > 0) {
            return {static_cast<size_t>(n), 0};
        }
        if (n == 0) {
            return {0, EIO}; // nothing written and no reason given
        }
        if (errno != EINTR) {
            return {0, lastWriteError()};
        }
    }
}

// All of bytes onto the console as UTF-16; a character cut off at the end is written with the
// rest of it by the next call.
RawTransfer writeToConsole(HANDLE console, Utf8Carry& carry, const char* bytes, size_t size) {
    std::wstring text;
    appendConsoleText(carry, std::string_view(bytes, size), text);
    for (size_t done = 0; done < text.size();) {
        const size_t units =
            consoleChunk(std::wstring_view(text).substr(done), static_cast<size_t>(kConsoleUnits));
        DWORD written = 0;
        if (WriteConsoleW(console, text.data() + done, static_cast<DWORD>(units), &written,
                          nullptr) == FALSE ||
            written == 0) {
            return {0, EIO};
        }
        done += written;
    }
    return {size, 0};
}

// Typed lines, converted and handed out as the stream buffer asks for them.
struct ConsoleLines {
    ConsoleLineReader reader;
    std::string pending;
    size_t next = 0;
};

RawTransfer readConsole(HANDLE console, ConsoleLines& lines, char* buffer, size_t size) {
    while (lines.next == lines.pending.size()) {
        if (lines.reader.ended) {
            return {0, 0};
        }
        catchControlEvents();
        std::array<wchar_t, kConsoleUnits> typed{};
        DWORD count = 0;
        BOOL read = FALSE;
        DWORD error = 0;
        {
            // Whatever mode the game inherited, a line is read as a console reads lines.
            const InputModeGuard lineMode(console, lineModeOf);
            read = ReadConsoleW(console, typed.data(), kConsoleUnits, &count, nullptr);
            error = GetLastError();
        }
        if (read == FALSE) {
            if (error != ERROR_OPERATION_ABORTED) {
                return {0, EIO};
            }
            count = 0;
        }
        if (count == 0) {
            // A line read ends only with Enter: nothing at all is Ctrl-C or Ctrl-Break.
            awaitControlEvent();
            continue;
        }
        lines.pending.clear();
        lines.next = 0;
        appendTypedText(lines.reader, std::wstring_view(typed.data(), count), lines.pending);
    }
    const size_t n = std::min(size, lines.pending.size() - lines.next);
    std::memcpy(buffer, lines.pending.data() + lines.next, n);
    lines.next += n;
    return {n, 0};
}

} // namespace

RawTransfer readStandardInput(char* buffer, size_t size) {
    if (const HANDLE console = consoleHandle(STD_INPUT_HANDLE)) {
        static ConsoleLines lines;
        return readConsole(console, lines, buffer, size);
    }
    for (;;) {
        const int n = _read(0, buffer, chunk(size));
        if (n >= 0) {
            return {static_cast<size_t>(n), 0};
        }
        if (errno != EINTR) {
            return {0, errno};
        }
    }
}

RawTransfer writeStandardOutput(const char* bytes, size_t size) {
    if (const HANDLE console = consoleHandle(STD_OUTPUT_HANDLE)) {
        static Utf8Carry carry;
        return writeToConsole(console, carry, bytes, size);
    }
    return writeTo(1, bytes, size);
}

RawTransfer writeStandardError(const char* bytes, size_t size) {
    if (const HANDLE console = consoleHandle(STD_ERROR_HANDLE)) {
        static Utf8Carry carry;
        return writeToConsole(console, carry, bytes, size);
    }
    return writeTo(2, bytes, size);
}
