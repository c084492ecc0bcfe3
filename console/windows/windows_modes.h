// The console modes the game changes for a while (key mode and line mode on the input, terminal
// sequences on the output), and their restore, which the control handler also calls from a
// thread of its own when Ctrl-C ends the game in the middle of a change.
#pragma once

#include "console/windows/windows.h"

// The console input in the mode modeOf makes of the one found, for the lifetime of this object.
class InputModeGuard {
  public:
    InputModeGuard(HANDLE input, DWORD (*modeOf)(DWORD found));
    ~InputModeGuard();
    InputModeGuard(const InputModeGuard&) = delete;
    InputModeGuard& operator=(const InputModeGuard&) = delete;

    // False when the handle is no console or the console refused the mode.
    bool active() const { return active_; }

  private:
    bool active_ = false;
};

// One record per key: no line editing, no echo, no terminal sequences, Ctrl-C still a signal.
DWORD keyModeOf(DWORD found);

// Line editing, echo, and Ctrl-C as a signal, whatever the program that started the game left:
// without them Enter would never end an answer, or Ctrl-C would arrive in it as a byte.
DWORD lineModeOf(DWORD found);

// Turns terminal sequences on for the console output, until restoreConsoleModes(); tried once.
// False when the console refuses them (before Windows 10), or when the environment variable
// ZANTROVELL_TEST_REFUSE_VT is set, which makes any console act as such an old one.
bool enableTerminalSequences(HANDLE output, DWORD found);

// Whether the environment asks to act as a console without terminal sequences.
bool terminalSequencesRefusedForTests();

// Puts back every mode still changed; from any thread, at any time, at most once per change.
void restoreConsoleModes();
