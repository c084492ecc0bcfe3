// The journal in the browser: the page's localStorage holds it under "zantrovell.journal" as a
// string whose character codes are the bytes (0 to 255), so a download of it is exactly the
// file the terminal program writes. The unfinished game a new one replaces goes to
// "zantrovell.journal.previous". A storage that is full or forbidden never stops the game.
#include "console/journal_store.h"

#include <climits>
#include <emscripten.h>

// clang-format off
// The length of a key's value, -1 when there is none, -2 when the storage cannot be read.
EM_JS(int, webJournalLength, (), {
    try {
        const value = window.localStorage.getItem('zantrovell.journal');
        return value === null ? -1 : value.length;
    } catch (error) {
        return -2;
    }
});

EM_JS(void, webJournalCopy, (char* buffer, int size), {
    const value = window.localStorage.getItem('zantrovell.journal') || "";
    for (let i = 0; i < size && i < value.length; ++i) {
        HEAPU8[buffer + i] = value.charCodeAt(i) & 0xff;
    }
});

// Adds bytes to the journal, or starts it with them (fresh), moving an unfinished one to the
// previous key first. 0 when stored; 1 when the storage refused (full, or forbidden).
EM_JS(int, webJournalWrite, (const char* bytes, int length, int fresh), {
    let text = "";
    for (let at = 0; at < length; at += 8192) {
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at,
                                                               bytes + Math.min(length, at + 8192)));
    }
    try {
        const storage = window.localStorage;
        const kept = storage.getItem('zantrovell.journal');
        if (fresh) {
            if (kept !== null) {
                storage.setItem('zantrovell.journal.previous', kept);
            }
            storage.setItem('zantrovell.journal', text);
        } else {
            storage.setItem('zantrovell.journal', (kept || "") + text);
        }
        return 0;
    } catch (error) {
        return 1;
    }
});

EM_JS(void, webJournalRemove, (), {
    try {
        window.localStorage.removeItem('zantrovell.journal');
    } catch (error) {
    }
});
// clang-format on

namespace {

constexpr const char* kKey = "zantrovell.journal";

int clampedSize(size_t size) {
    return size < INT_MAX ? static_cast<int>(size) : INT_MAX;
}

class StorageJournal : public JournalSink {
  public:
    StorageJournal(std::string beginning, bool fresh)
        : beginning_(std::move(beginning)), fresh_(fresh), kept_(!fresh) {}

    void append(std::string_view bytes) override {
        if (!failure_.empty() || bytes.empty()) {
            return;
        }
        std::string all = std::move(beginning_);
        beginning_.clear();
        all.append(bytes);
        if (webJournalWrite(all.data(), clampedSize(all.size()), fresh_ && !started_ ? 1 : 0) !=
            0) {
            failure_ = "the page's storage is full or not allowed";
            return;
        }
        started_ = true;
        kept_ = true;
    }

    void remove() override {
        if (fresh_ && !started_) {
            return;
        }
        webJournalRemove();
        kept_ = false;
    }

    bool kept() const override { return kept_ && failure_.empty(); }
    std::string failure() const override { return failure_; }

  private:
    std::string beginning_;
    bool fresh_;
    bool kept_;
    bool started_ = false;
    std::string failure_;
};

} // namespace

LoadedJournal loadJournal(const std::string& file) {
    LoadedJournal loaded;
    loaded.name = file.empty() ? kKey : file;
    if (!file.empty()) {
        loaded.problem = "the browser edition resumes only its own journal";
        return loaded;
    }
    const int length = webJournalLength();
    if (length == -1) {
        loaded.missing = true;
        return loaded;
    }
    if (length < 0) {
        loaded.problem = "the page's storage cannot be read";
        return loaded;
    }
    loaded.bytes.resize(static_cast<size_t>(length));
    webJournalCopy(loaded.bytes.data(), length);
    return loaded;
}

std::unique_ptr<JournalSink> newJournal(std::string beginning) {
    return std::make_unique<StorageJournal>(std::move(beginning), true);
}

std::unique_ptr<JournalSink> continuedJournal() {
    return std::make_unique<StorageJournal>("", false);
}

// The page shows each line as it is typed.
bool answersEchoed() {
    return true;
}

// The page reloads into the game by itself; a line about --resume would mean nothing there.
bool errorsShown() {
    return false;
}
