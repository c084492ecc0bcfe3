// The browser's console behind the seam. The page (web/page.js) owns the terminal emulator and
// hands over keys; the game waits for a key or the end of a pause through Asyncify, so the
// browser keeps running while the C++ code is blocked. The streams are in web_streams.cpp. Its
// tests play the page in headless Chromium: web/tests/.
#include "console/console.h"
#include "console/platform.h"

#include <cmath>
#include <emscripten.h>
#include <iostream>
#include <memory>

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
// clang-format on

namespace {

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

// The page steers its replays itself.
std::unique_ptr<ReplayKeys> replayKeys() {
    return nullptr;
}

Console& terminalConsole() {
    static PageConsole console;
    return console;
}
