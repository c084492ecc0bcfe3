// The browser's console behind the seam. The page (web/page.js) owns the terminal emulator and
// hands over keys; the game waits for a key or the end of a pause through Asyncify, so the
// browser keeps running while the C++ code is blocked. The streams are in web_streams.cpp. Its
// tests play the page in headless Chromium: web/tests/.
#include "console/console.h"
#include "console/platform.h"

#include <algorithm>
#include <cmath>
#include <emscripten.h>
#include <iostream>
#include <memory>
#include <string>

// clang-format off
// The key wait hands the thread back to the browser (Asyncify) until the page has a key. The
// game may end while it resumes: exit() unwinds with ExitStatus, which the page has already
// seen through onExit, so it goes no further than here.
EM_JS(int, webWaitKey, (), {
    return Asyncify.handleSleep((wakeUp) => {
        Module.zantrovellWaitKey().then((key) => Module.zantrovellResume(() => wakeUp(key)));
    });
});

// The page drops what is typed from the start of a pause until the game reads again, as the
// terminal program drops typing nobody asked for, and shows no echo meanwhile.
EM_JS(void, webPauseBegins, (), {
    Module.zantrovellPause(true);
});
EM_JS(void, webPauseEnds, (), {
    Module.zantrovellPause(false);
});

// A replay the page watches takes its keys (and its buttons) from Module.zantrovellReplayKey:
// the next one, as a terminal sends it, or "" for none yet.
EM_JS(int, webWatching, (), {
    return typeof Module.zantrovellReplayKey === 'function' ? 1 : 0;
});
EM_JS(int, webReplayKey, (char* buffer, int size), {
    const key = Module.zantrovellReplayKey() || "";
    return stringToUTF8(key, buffer, size) || 0;
});
// clang-format on

namespace {

// How often a watched replay looks for a key while it waits.
constexpr double kKeyPollMillis = 50;

class PageReplayKeys : public ReplayKeys {
  public:
    std::string next(int32_t ms) override {
        std::cout.flush();
        const double deadline = emscripten_get_now() + ms;
        for (;;) {
            char key[16] = {};
            if (webReplayKey(key, sizeof key) > 0) {
                return key;
            }
            const double left = deadline - emscripten_get_now();
            if (ms >= 0 && left <= 0) {
                return "";
            }
            const double step = ms < 0 ? kKeyPollMillis : std::min(left, kKeyPollMillis);
            emscripten_sleep(static_cast<unsigned>(std::ceil(step)));
        }
    }
};

class PageConsole : public Console {
  public:
    // Asyncify's sleep hands the thread back to the browser until a timer fires; timers may
    // come a little early, so sleep again until the deadline has passed.
    void pause(int32_t ms) override {
        if (ms <= 0) {
            return;
        }
        std::cout.flush();
        webPauseBegins();
        const double deadline = emscripten_get_now() + ms;
        for (double left = ms; left > 0; left = deadline - emscripten_get_now()) {
            emscripten_sleep(static_cast<unsigned>(std::ceil(left)));
        }
        webPauseEnds();
    }

    // The page is always a terminal: the same sequence as the terminal program writes there.
    void clear() override { std::cout << kClearSequence << std::flush; }

    int waitKey() override {
        std::cout.flush();
        return webWaitKey();
    }
};

} // namespace

std::unique_ptr<ReplayKeys> replayKeys() {
    if (webWatching() == 0) {
        return nullptr;
    }
    return std::make_unique<PageReplayKeys>();
}

Console& terminalConsole() {
    static PageConsole console;
    return console;
}
