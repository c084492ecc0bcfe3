// The journal's folder in the browser: the page's localStorage, one key a file, each value a
// string whose character codes are the bytes (0 to 255), so that a download is exactly the file
// the terminal program writes. The current game keeps the key it always had,
// "zantrovell.journal"; every other file is "zantrovell." and its name, and a folder inside is
// "zantrovell.<folder>/". The lock is the page's: it holds a Web Lock for the tab that plays
// and tells the program through Module.zantrovellJournalLock ("owned", "elsewhere", or "moved"
// once another tab has taken the game over). A storage that is full or forbidden never stops
// the game. The page reads these rules from zantrovell_journal_rules() and spells none itself.
#include "console/journal_store.h"
#include "console/platform.h"

#include <algorithm>
#include <climits>
#include <emscripten.h>
#include <string>

// clang-format off
// The length of a key's value; -1 when there is none, -2 when the storage cannot be read.
EM_JS(int, webStoredLength, (const char* key), {
    try {
        const value = window.localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : value.length;
    } catch (error) {
        return -2;
    }
});

EM_JS(void, webStoredCopy, (const char* key, char* buffer, int size), {
    const value = window.localStorage.getItem(UTF8ToString(key)) || "";
    for (let i = 0; i < size && i < value.length; ++i) {
        HEAPU8[buffer + i] = value.charCodeAt(i) & 0xff;
    }
});

// Adds bytes at the end of a key's value (a new key when there is none). 0 when stored; 1 when
// the storage refused (full, or forbidden); 2 when the game has moved to another tab.
EM_JS(int, webStoredAppend, (const char* key, const char* bytes, int length), {
    if (Module.zantrovellJournalLock === 'moved') return 2;
    let text = "";
    for (let at = 0; at < length; at += 8192) {
        text += String.fromCharCode.apply(null, HEAPU8.subarray(bytes + at,
                                                               bytes + Math.min(length, at + 8192)));
    }
    try {
        const storage = window.localStorage;
        const name = UTF8ToString(key);
        storage.setItem(name, (storage.getItem(name) || "") + text);
        return 0;
    } catch (error) {
        return 1;
    }
});

// Gives a key's value to another key. 0 when done.
EM_JS(int, webStoredRename, (const char* from, const char* to), {
    try {
        const storage = window.localStorage;
        const value = storage.getItem(UTF8ToString(from));
        if (value === null) return 1;
        storage.setItem(UTF8ToString(to), value);
        storage.removeItem(UTF8ToString(from));
        return 0;
    } catch (error) {
        return 1;
    }
});

EM_JS(int, webStoredRemove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 0;
    } catch (error) {
        return 1;
    }
});

// The keys that begin with prefix, without it, one a line: their length in UTF-8, then the
// text itself.
EM_JS(int, webStoredKeysLength, (const char* prefix), {
    const start = UTF8ToString(prefix);
    const keys = [];
    try {
        const storage = window.localStorage;
        for (let i = 0; i < storage.length; ++i) {
            const key = storage.key(i);
            if (key !== null && key.startsWith(start)) keys.push(key.substring(start.length));
        }
    } catch (error) {
    }
    Module.zantrovellKeys = keys.join('\n');
    return lengthBytesUTF8(Module.zantrovellKeys);
});

EM_JS(void, webStoredKeysCopy, (char* buffer, int size), {
    stringToUTF8(Module.zantrovellKeys, buffer, size + 1);
});

EM_JS(int, webLockState, (), {
    const state = Module.zantrovellJournalLock;
    return state === 'elsewhere' ? 1 : state === 'moved' ? 2 : 0;
});

// The bytes of a file the player opened on the page, when its name is name: the length, or -1.
EM_JS(int, webOpenedLength, (const char* name), {
    const opened = Module.zantrovellOpenedFile;
    return opened && opened.name === UTF8ToString(name) ? opened.bytes.length : -1;
});

EM_JS(void, webOpenedCopy, (char* buffer, int size), {
    HEAPU8.set(Module.zantrovellOpenedFile.bytes.subarray(0, size), buffer);
});
// clang-format on

namespace {

// Text as a JSON string's contents.
std::string jsonText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    }
    return out;
}

constexpr const char* kCurrentKey = "zantrovell.journal";
constexpr const char* kPrefix = "zantrovell.";

int clampedSize(size_t size) {
    return size < INT_MAX ? static_cast<int>(size) : INT_MAX;
}

FileLoad loadKey(const std::string& key, size_t bound) {
    FileLoad loaded;
    const int length = webStoredLength(key.c_str());
    if (length == -1) {
        loaded.missing = true;
        return loaded;
    }
    if (length < 0) {
        loaded.problem = "the page's storage cannot be read";
        return loaded;
    }
    const auto size = static_cast<size_t>(length);
    loaded.tooLarge = size > bound;
    loaded.bytes.resize(loaded.tooLarge ? bound : size);
    webStoredCopy(key.c_str(), loaded.bytes.data(), clampedSize(loaded.bytes.size()));
    return loaded;
}

class StorageFolder : public JournalFolder {
  public:
    explicit StorageFolder(std::string prefix) : prefix_(std::move(prefix)) {}

    // The current game keeps the key it has always had, so that older pages' games go on.
    std::string path(const std::string& name) const override {
        return prefix_ == kPrefix && name == kCurrentJournal ? kCurrentKey : prefix_ + name;
    }

    std::string prepare() override { return ""; }

    LockOutcome lock(std::string& detail) override {
        if (webLockState() == 0) {
            return LockOutcome::taken;
        }
        detail.clear(); // the page names the other tab itself
        return LockOutcome::heldElsewhere;
    }

    std::string create(const std::string& name) override {
        if (webStoredLength(path(name).c_str()) != -1) {
            return "it exists";
        }
        held_ = name;
        return "";
    }

    std::string append(std::string_view bytes) override {
        if (held_.empty()) {
            return "no file is open";
        }
        switch (webStoredAppend(path(held_).c_str(), bytes.data(), clampedSize(bytes.size()))) {
        case 0:
            return "";
        case 2:
            return "the game moved to another tab";
        default:
            return "the page's storage is full or not allowed";
        }
    }

    void close() override { held_.clear(); }

    // One tab writes, by the lock: the file held is the one this folder last gave its name.
    bool holds(const std::string& name) override { return !held_.empty() && held_ == name; }

    std::string rename(const std::string& from, const std::string& to) override {
        if (webStoredRename(path(from).c_str(), path(to).c_str()) != 0) {
            return "the page's storage is full or not allowed";
        }
        if (held_ == from) {
            held_ = to;
        }
        return "";
    }

    std::string remove(const std::string& name) override {
        return webStoredRemove(path(name).c_str()) == 0 ? "" : "the page's storage is not allowed";
    }

    std::vector<std::string> list() override {
        std::vector<std::string> names;
        std::string all(static_cast<size_t>(webStoredKeysLength(prefix_.c_str())), '\0');
        webStoredKeysCopy(all.data(), clampedSize(all.size()));
        for (size_t start = 0; start < all.size();) {
            const size_t end = std::min(all.find('\n', start), all.size());
            std::string name = all.substr(start, end - start);
            // Names inside a folder within this one are that folder's.
            if (!name.empty() && name.find('/') == std::string::npos) {
                names.push_back(name == "journal" && prefix_ == kPrefix ? kCurrentJournal : name);
            }
            start = end + 1;
        }
        return names;
    }

    FileLoad load(const std::string& name, size_t bound) override {
        return loadKey(path(name), bound);
    }

  private:
    std::string prefix_;
    std::string held_;
};

} // namespace

std::unique_ptr<JournalFolder> journalFolder(std::string_view subfolder) {
    std::string prefix = kPrefix;
    if (!subfolder.empty()) {
        prefix += subfolder;
        prefix += '/';
    }
    return std::make_unique<StorageFolder>(std::move(prefix));
}

// The page opens a file of the player's and hands it over under its name.
FileLoad loadNamedFile(const std::string& path, size_t bound) {
    FileLoad loaded;
    const int length = webOpenedLength(path.c_str());
    if (length < 0) {
        loaded.missing = true;
        return loaded;
    }
    const auto size = static_cast<size_t>(length);
    loaded.tooLarge = size > bound;
    loaded.bytes.resize(loaded.tooLarge ? bound : size);
    webOpenedCopy(loaded.bytes.data(), clampedSize(loaded.bytes.size()));
    return loaded;
}

// The rules the page follows, so that it spells none of them itself: the keys, and whether a
// key holds an unfinished game (and its seed). A JSON object, in static memory.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zantrovell_journal_rules() {
    static const std::string rules = std::string("{\"current\":\"") + kCurrentKey +
                                     "\",\"folder\":\"" + kPrefix + "\",\"setAside\":\"" + kPrefix +
                                     "previous-\",\"starting\":\"" + kPrefix + kStartingJournal +
                                     "\",\"lock\":\"" + kCurrentKey + "\"}";
    return rules.c_str();
}

// What the key holds: "" when no game at all, else the JSON {"seed":N,"answers":BYTES} of a
// journal that resumes, or {"problem":"..."} of one that does not.
extern "C" EMSCRIPTEN_KEEPALIVE const char* zantrovell_journal_game(const char* key) {
    static std::string answer;
    const std::string name = key != nullptr ? key : "";
    const CheckedJournal checked =
        checkJournal([&name](size_t bound) { return loadKey(name, bound); });
    if (checked.missing) {
        answer.clear();
    } else if (!checked.problem.empty()) {
        answer = "{\"problem\":\"" + jsonText(checked.problem) + "\"}";
    } else {
        answer = "{\"seed\":" + std::to_string(checked.contents.seed) +
                 ",\"answers\":" + std::to_string(checked.contents.answers.size()) + "}";
    }
    return answer.c_str();
}

// The page shows each line as it is typed, and a person types it.
bool answersEchoed() {
    return true;
}

bool answersTyped() {
    return true;
}

// The page reloads into the game by itself; a line about --resume would mean nothing there.
bool errorsShown() {
    return false;
}

void setInterruptHint(std::string_view) {}
