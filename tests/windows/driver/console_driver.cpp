// Plays a player at a real console for the Windows tests: starts the game on its own console,
// then types into it (key records written with WriteConsoleInputW) and sends it control events
// (GenerateConsoleCtrlEvent), step by step, and reports how the game ended and whether the
// console's modes came back. Runs under Wine in a pseudo-terminal, where Wine gives the
// programs a console.
//
// usage: console_driver.exe REPORT STEP... -- GAME [ARGUMENT...]
// Steps:
//   inputmode:HEX the console's input mode before the game starts (as a parent leaves it)
//   screen:TEXT   wait until TEXT is on the console's screen
//   cleared:TEXT  wait until TEXT is no longer on the console's screen
//   novt          the console's output mode has no terminal sequences now (else a failure)
//   keywait       wait until the game waits for a key (its line input is off)
//   lineinput     wait until the key wait is over (line input is back on)
//   sleep:MS      wait MS milliseconds (for the game to be inside a read)
//   text:TEXT     type TEXT, one key press per character (two records for a character in two
//                 UTF-16 halves)
//   enter f5 ctrl-z altcode surrogate keyup ctrl-c-key
//                 one key press of that kind (altcode: Alt held, 1 3 0 on the number pad, Alt
//                 let go; surrogate: a lemon, in two halves; keyup: a key let go that was never
//                 pressed; ctrl-c-key: Ctrl-C typed)
//   ctrl-c ctrl-break
//                 the control event, sent to every program on the console (the driver ignores
//                 it; status 3 when the console refuses to send it)
// REPORT gets one line: "status S input-mode A B output-mode C D" (before and after the game).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr DWORD kStepMillis = 20000;
// The driver's status when the console would not send a control event.
constexpr int kRefused = 3;

HANDLE openConsole(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
}

INPUT_RECORD keyRecord(bool down, WORD virtualKey, wchar_t c, DWORD controls) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    record.Event.KeyEvent.wVirtualScanCode =
        static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    record.Event.KeyEvent.uChar.UnicodeChar = c;
    record.Event.KeyEvent.dwControlKeyState = controls;
    return record;
}

void press(std::vector<INPUT_RECORD>& records, WORD virtualKey, wchar_t c, DWORD controls = 0) {
    records.push_back(keyRecord(true, virtualKey, c, controls));
    records.push_back(keyRecord(false, virtualKey, c, controls));
}

bool write(HANDLE input, const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    return WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()),
                              &written) != FALSE &&
           written == records.size();
}

std::vector<INPUT_RECORD> keysFor(const std::wstring& step) {
    std::vector<INPUT_RECORD> records;
    if (step.rfind(L"text:", 0) == 0) {
        for (const wchar_t c : step.substr(5)) {
            const SHORT scan = VkKeyScanW(c);
            const WORD key = scan == -1 ? 0 : static_cast<WORD>(scan & 0xFF);
            const DWORD shift = scan != -1 && (scan & 0x100) != 0 ? SHIFT_PRESSED : 0;
            press(records, key, c, shift);
        }
    } else if (step == L"enter") {
        press(records, VK_RETURN, L'\r');
    } else if (step == L"f5") {
        press(records, VK_F5, 0);
    } else if (step == L"ctrl-z") {
        press(records, 'Z', 0x1A, LEFT_CTRL_PRESSED);
    } else if (step == L"ctrl-c-key") {
        press(records, 'C', 0x03, LEFT_CTRL_PRESSED);
    } else if (step == L"altcode") {
        records.push_back(keyRecord(true, VK_MENU, 0, LEFT_ALT_PRESSED));
        for (const int digit : {VK_NUMPAD1, VK_NUMPAD3, VK_NUMPAD0}) {
            press(records, static_cast<WORD>(digit), 0, LEFT_ALT_PRESSED | NUMLOCK_ON);
        }
        records.push_back(keyRecord(false, VK_MENU, L'\u00e9', 0));
    } else if (step == L"surrogate") {
        records.push_back(keyRecord(true, 0, 0xD83C, 0));
        records.push_back(keyRecord(true, 0, 0xDF4B, 0));
    } else if (step == L"keyup") {
        records.push_back(keyRecord(false, 'Q', L'q', 0));
    }
    return records;
}

bool screenShows(HANDLE output, const std::wstring& text) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info) == FALSE) {
        return false;
    }
    const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    std::wstring screen(cells, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output, screen.data(), cells, COORD{0, 0}, &read);
    return screen.find(text) != std::wstring::npos;
}

bool inKeyWait(HANDLE input) {
    DWORD mode = 0;
    return GetConsoleMode(input, &mode) != FALSE && (mode & ENABLE_LINE_INPUT) == 0;
}

template <typename Condition> bool waitUntil(Condition condition) {
    for (DWORD waited = 0; waited < kStepMillis; waited += 10) {
        if (condition()) {
            return true;
        }
        Sleep(10);
    }
    return false;
}

BOOL WINAPI ignoreControl(DWORD) {
    return TRUE;
}

std::wstring quoted(const std::wstring& argument) {
    return L"\"" + argument + L"\"";
}

int fail(const wchar_t* what, const std::wstring& step) {
    std::fwprintf(stderr, L"console_driver: %ls: %ls (error %lu)\n", what, step.c_str(),
                  GetLastError());
    return 2;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    if (argc < 4) {
        std::fputws(L"usage: console_driver.exe REPORT STEP... -- GAME [ARGUMENT...]\n", stderr);
        return 2;
    }
    const std::wstring report = argv[1];
    std::vector<std::wstring> steps;
    int at = 2;
    for (; at < argc && std::wstring(argv[at]) != L"--"; ++at) {
        steps.emplace_back(argv[at]);
    }
    std::wstring command;
    for (int i = at + 1; i < argc; ++i) {
        command += (command.empty() ? L"" : L" ") + quoted(argv[i]);
    }

    const HANDLE input = openConsole(L"CONIN$");
    const HANDLE output = openConsole(L"CONOUT$");
    for (const std::wstring& step : steps) {
        if (step.rfind(L"inputmode:", 0) == 0 &&
            SetConsoleMode(
                input, static_cast<DWORD>(std::wcstoul(step.c_str() + 10, nullptr, 16))) == FALSE) {
            return fail(L"mode refused", step);
        }
    }
    DWORD inputBefore = 0;
    DWORD outputBefore = 0;
    if (GetConsoleMode(input, &inputBefore) == FALSE ||
        GetConsoleMode(output, &outputBefore) == FALSE) {
        return fail(L"no console", L"");
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION game{};
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                       &startup, &game) == FALSE) {
        return fail(L"cannot start", command);
    }
    // Only now: a program ignoring Ctrl-C hands that on to the programs it starts.
    SetConsoleCtrlHandler(ignoreControl, TRUE);

    for (const std::wstring& step : steps) {
        bool done = true;
        if (step.rfind(L"inputmode:", 0) == 0) {
            continue; // set before the game started
        } else if (step.rfind(L"screen:", 0) == 0) {
            done = waitUntil([&] { return screenShows(output, step.substr(7)); });
        } else if (step.rfind(L"cleared:", 0) == 0) {
            done = waitUntil([&] { return !screenShows(output, step.substr(8)); });
        } else if (step == L"novt") {
            DWORD mode = 0;
            done = GetConsoleMode(output, &mode) != FALSE &&
                   (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) == 0;
        } else if (step.rfind(L"sleep:", 0) == 0) {
            Sleep(static_cast<DWORD>(std::wcstoul(step.c_str() + 6, nullptr, 10)));
        } else if (step == L"keywait") {
            done = waitUntil([&] { return inKeyWait(input); });
        } else if (step == L"lineinput") {
            done = waitUntil([&] { return !inKeyWait(input); });
        } else if (step == L"ctrl-c" || step == L"ctrl-break") {
            const DWORD event = step == L"ctrl-c" ? CTRL_C_EVENT : CTRL_BREAK_EVENT;
            if (GenerateConsoleCtrlEvent(event, 0) == FALSE) {
                // Wine 8's console sends Ctrl-C only: a refusal, told apart from a failure.
                TerminateProcess(game.hProcess, 99);
                fail(L"the console refused the event", step);
                return kRefused;
            }
        } else {
            const std::vector<INPUT_RECORD> records = keysFor(step);
            done = !records.empty() && write(input, records);
        }
        if (!done) {
            TerminateProcess(game.hProcess, 99);
            return fail(L"step failed", step);
        }
    }

    if (WaitForSingleObject(game.hProcess, kStepMillis) != WAIT_OBJECT_0) {
        TerminateProcess(game.hProcess, 99);
        return fail(L"the game did not end", L"");
    }
    DWORD status = 0;
    GetExitCodeProcess(game.hProcess, &status);
    DWORD inputAfter = 0;
    DWORD outputAfter = 0;
    GetConsoleMode(input, &inputAfter);
    GetConsoleMode(output, &outputAfter);

    FILE* file = _wfopen(report.c_str(), L"w");
    if (file == nullptr) {
        return fail(L"cannot write", report);
    }
    std::fprintf(file, "status %lu input-mode %lu %lu output-mode %lu %lu\n", status, inputBefore,
                 inputAfter, outputBefore, outputAfter);
    std::fclose(file);
    return 0;
}
