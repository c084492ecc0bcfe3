// Standard input, output and error in the browser. Output and errors go to the page's terminal
// emulator; input is the lines the player edits there (web/page.js), one line per read, as a
// terminal in canonical mode hands them over. The read hands the thread back to the browser
// (Asyncify) until a line is there.
#include "console/platform.h"

#include <climits>
#include <emscripten.h>

// clang-format off
EM_JS(void, webWrite, (const char* bytes, int length), {
    Module.zantrovellWrite(HEAPU8.slice(bytes, bytes + length));
});

// Fills the buffer with the next line typed in the page (with its end-of-line, or a part of a
// line longer than the buffer); 0 when the input has ended. The game may end while it resumes:
// exit() unwinds with ExitStatus, which the page has already seen through onExit.
EM_JS(int, webReadLine, (char* buffer, int capacity), {
    return Asyncify.handleSleep((wakeUp) => {
        Module.zantrovellReadLine(capacity).then((line) => {
            HEAPU8.set(line, buffer);
            Module.zantrovellResume(() => wakeUp(line.length));
        });
    });
});
// clang-format on

namespace {

int clampedSize(size_t size) {
    return size < INT_MAX ? static_cast<int>(size) : INT_MAX;
}

// The page takes everything at once and never fails.
RawTransfer writeToPage(const char* bytes, size_t size) {
    const int length = clampedSize(size);
    webWrite(bytes, length);
    return {static_cast<size_t>(length), 0};
}

} // namespace

RawTransfer readStandardInput(char* buffer, size_t size) {
    const int length = webReadLine(buffer, clampedSize(size));
    return {length > 0 ? static_cast<size_t>(length) : 0, 0};
}

RawTransfer writeStandardOutput(const char* bytes, size_t size) {
    return writeToPage(bytes, size);
}

// The error stream goes to the page too: a fatal error's message or a usage error stays on the
// screen with the game's last text.
RawTransfer writeStandardError(const char* bytes, size_t size) {
    return writeToPage(bytes, size);
}
