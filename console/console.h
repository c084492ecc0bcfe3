// The console seam: every side effect a test cannot run at full speed goes through
// here. The program installs the real terminal; tests install a recording double.
#pragma once

#include "console/platform.h" // terminalConsole()

#include <cstdint>
#include <vector>

// Home, then erase the screen: what a terminal, a Windows 10 console and the page understand.
inline constexpr const char* kClearSequence = "\033[H\033[2J";

class Console {
  public:
    virtual ~Console() = default;
    // Returns no earlier than ms milliseconds later; zero or less returns at once.
    virtual void pause(int32_t ms) = 0;
    virtual void clear() = 0;
    // One key press from the controlling terminal, without echo or Enter.
    virtual int waitKey() = 0;
    // Drops what has been typed on the terminal and not yet read: typing during a pause is not
    // an answer. The terminal's own pause does it as the pause ends; a console that only
    // records its pauses calls it there to behave the same. Pipes and files are never dropped
    // from.
    virtual void dropTyping() {}
    // Puts the terminal back as it was found; safe to call at any time.
    virtual void restore() {}
    // Just before the program ends: where its window would close with it (a double-clicked
    // Windows game), waits for a key so that its last words can be read.
    virtual void keepWindowOpen() {}
};

// The console in use; the real terminal unless another one has been installed.
Console& activeConsole();

// Installs a console for the lifetime of this object, then puts the previous one back.
class ScopedConsole {
  public:
    explicit ScopedConsole(Console& console);
    ~ScopedConsole();
    ScopedConsole(const ScopedConsole&) = delete;
    ScopedConsole& operator=(const ScopedConsole&) = delete;

  private:
    Console* previous_;
};

// Instant clock for tests, benchmarks and the fuzzer: records, never waits.
class RecordingConsole : public Console {
  public:
    void pause(int32_t ms) override;
    void clear() override { ++clears; }
    int waitKey() override {
        ++keyWaits;
        return ' ';
    }

    bool keepPauseLog = true; // off for long runs, where only the total matters
    std::vector<int32_t> pauses;
    int64_t totalPauseMillis = 0;
    int64_t clears = 0;
    int64_t keyWaits = 0;
};

// The terminal's and the Windows console's pause: sleeps until a steady-clock deadline ms
// milliseconds away.
void sleepMillis(int32_t ms);

// These flush standard output (and end the program if it failed) before they wait.
void pauseMillis(int32_t ms);
void clearScreen();
int waitForKey();
