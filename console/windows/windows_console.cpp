// The real console behind the console seam on Windows (Win32 console API). Its tests run under
// Wine: tests/windows/ (console.py drives a real console).
#include "console/console.h"
#include "console/platform.h"
#include "console/windows/windows.h"
#include "console/windows/windows_control.h"
#include "console/windows/windows_keys.h"
#include "console/windows/windows_modes.h"
#include "console/windows/windows_text.h"

#include <array>
#include <atomic>
#include <cwchar>
#include <iostream>
#include <mutex>
#include <string>

namespace {

std::atomic<bool> controlEventCame{false};

// What Ctrl-C says before it ends the run (the journal sets it as it keeps the game), guarded:
// the control handler reads it on a thread of its own.
std::mutex hintLock;
std::string interruptHint;

// The line that says how to continue an unfinished game, on a console someone reads, as the
// terminal's game says it when Ctrl-C ends it.
void sayGameKept() {
    std::string hint;
    {
        const std::lock_guard<std::mutex> lock(hintLock);
        hint = interruptHint;
    }
    const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (hint.empty() || !errorsShown() || errors == nullptr || errors == INVALID_HANDLE_VALUE ||
        GetConsoleMode(errors, &mode) == FALSE) {
        return;
    }
    std::wstring line = L"\r\n";
    Utf8Carry carry;
    appendConsoleText(carry, hint, line);
    DWORD written = 0;
    WriteConsoleW(errors, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

// Ctrl-C and Ctrl-Break end the program here, after the resume hint, with the status the
// system's own handler gives on Windows (Wine's gives 0 for Ctrl-Break), so that it is the same
// everywhere. Closing the window and logging off go on to the next handler, in the end the
// system's.
BOOL WINAPI onControl(DWORD event) {
    restoreConsoleModes();
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) {
        controlEventCame = true;
        sayGameKept();
        ExitProcess(static_cast<UINT>(STATUS_CONTROL_C_EXIT));
    }
    return FALSE;
}

// True when standard input, output or error is a console: only then is anybody there to
// press a key. A console nobody can type into (a hidden one, mintty without ConPTY) has
// pipes for all three.
bool standardHandleIsConsole() {
    for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = GetStdHandle(which);
        DWORD mode = 0;
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE &&
            GetConsoleMode(handle, &mode) != FALSE) {
            return true;
        }
    }
    return false;
}

// A console that closes with the game: nobody else is attached to it (a double-clicked exe,
// a terminal tab started on the exe itself).
bool aloneOnConsole() {
    std::array<DWORD, 2> processes{};
    return GetConsoleProcessList(processes.data(), static_cast<DWORD>(processes.size())) == 1;
}

// A console device (CONIN$, CONOUT$), opened by name at its first use, whatever the standard
// handles are, and closed with this object.
class ConsoleDevice {
  public:
    explicit ConsoleDevice(const wchar_t* name) : name_(name) {}
    ~ConsoleDevice() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    ConsoleDevice(const ConsoleDevice&) = delete;
    ConsoleDevice& operator=(const ConsoleDevice&) = delete;

    HANDLE get() {
        if (handle_ == INVALID_HANDLE_VALUE) {
            handle_ =
                CreateFileW(name_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
        }
        return handle_;
    }

  private:
    const wchar_t* name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// Straight onto the console, apart from standard output, whose bytes are the game's.
void writeToScreen(const wchar_t* text) {
    ConsoleDevice output(L"CONOUT$");
    if (output.get() == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    WriteConsoleW(output.get(), text, static_cast<DWORD>(std::wcslen(text)), &written, nullptr);
}

// The console API's clear, for consoles that do not understand terminal sequences.
void clearWithConsoleApi(HANDLE output) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info) == FALSE) {
        return;
    }
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    const COORD home{0, 0};
    DWORD written = 0;
    FillConsoleOutputCharacterW(output, L' ', cells, home, &written);
    FillConsoleOutputAttribute(output, info.wAttributes, cells, home, &written);
    SetConsoleCursorPosition(output, home);
}

class WindowsConsole : public Console {
  public:
    void pause(int32_t ms) override {
        if (ms > 0) {
            sleepMillis(ms);
            dropTyping();
        }
    }

    // What was typed at the console during a pause is no answer: the console keeps it as key
    // records until a read takes (and echoes) it, so it is dropped here unseen. Pipes and files
    // are never dropped from.
    void dropTyping() override {
        const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
        DWORD mode = 0;
        if (input != nullptr && input != INVALID_HANDLE_VALUE &&
            GetConsoleMode(input, &mode) != FALSE) {
            FlushConsoleInputBuffer(input);
        }
    }

    void clear() override {
        // Only a console is cleared; pipes and files stay clean.
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        DWORD mode = 0;
        if (output == nullptr || output == INVALID_HANDLE_VALUE ||
            GetConsoleMode(output, &mode) == FALSE) {
            return;
        }
        std::cout.flush();
        const bool sequences = terminalSequencesRefusedForTests()
                                   ? false
                                   : (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0 ||
                                         enableTerminalSequences(output, mode);
        if (sequences) {
            std::cout << kClearSequence << std::flush;
        } else {
            clearWithConsoleApi(output);
        }
    }

    int waitKey() override {
        std::cout.flush();
        if (!standardHandleIsConsole()) {
            return 0; // nobody at a console to press a key
        }
        const HANDLE input = input_.get();
        if (input == INVALID_HANDLE_VALUE) {
            return 0;
        }
        // Keys typed ahead are dropped, so a stale keystroke does not skip the wait.
        FlushConsoleInputBuffer(input);
        const InputModeGuard keyMode(input, keyModeOf);
        if (!keyMode.active()) {
            return 0;
        }
        KeyDecoder decoder;
        for (;;) {
            INPUT_RECORD record{};
            DWORD count = 0;
            if (ReadConsoleInputW(input, &record, 1, &count) == FALSE) {
                return 0;
            }
            const int key = count == 1 ? decodeKeyRecord(decoder, record) : kNoKey;
            if (key != kNoKey) {
                // The rest of a paste goes with the key, not to the next prompt.
                FlushConsoleInputBuffer(input);
                return key;
            }
        }
    }

    void restore() override { restoreConsoleModes(); }

    void keepWindowOpen() override {
        if (!aloneOnConsole() || !standardHandleIsConsole()) {
            return;
        }
        writeToScreen(L"\r\nPress any key to close this window . . .");
        waitKey();
        writeToScreen(L"\r\n");
    }

  private:
    // Kept open from the first key wait on: the control handler may still use it while the
    // wait ends.
    ConsoleDevice input_{L"CONIN$"};
};

} // namespace

void setInterruptHint(std::string_view line) {
    const std::lock_guard<std::mutex> lock(hintLock);
    interruptHint.assign(line);
}

void catchControlEvents() {
    static const bool installed = SetConsoleCtrlHandler(onControl, TRUE) != FALSE;
    (void)installed;
}

void awaitControlEvent() {
    // The system starts the handler's thread at once, so a second is ample; when no event came
    // after all, the caller simply reads again.
    for (int i = 0; i < 100 && !controlEventCame; ++i) {
        Sleep(10);
    }
    while (controlEventCame) {
        Sleep(INFINITE); // the handler is ending the program
    }
}

Console& terminalConsole() {
    static WindowsConsole console;
    return console;
}
