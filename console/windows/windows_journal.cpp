// The journal on Windows: %LOCALAPPDATA%\Zantrovell\game.journal. Neither the folder nor the
// file is used when it is a reparse point (a symbolic link or a junction). Every append is
// written and flushed to the disk before the game acts on it, as on POSIX.
#include "console/journal_store.h"
#include "console/windows/windows.h"

#include <cstdlib>
#include <io.h>
#include <string>

namespace {

const wchar_t* const kJournalFile = L"\\game.journal";
const wchar_t* const kPreviousFile = L"\\previous.journal";

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return "";
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// The system's words for an error, without the final full stop and line end.
std::string describeError(DWORD error) {
    char* text = nullptr;
    const DWORD length = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string words = length > 0 && text != nullptr ? std::string(text, length)
                                                      : "error " + std::to_string(error);
    LocalFree(text);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.' ||
                              words.back() == ' ')) {
        words.pop_back();
    }
    return words;
}

struct Folder {
    std::wstring path;
    std::string problem;
};

Folder usualFolder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || local[0] == L'\0') {
        return {L"", "LOCALAPPDATA is not set"};
    }
    return {std::wstring(local) + L"\\Zantrovell", ""};
}

bool isReparsePoint(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// A handle that closes itself.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&& other) noexcept {
        reset();
        handle_ = other.handle_;
        other.handle_ = INVALID_HANDLE_VALUE;
        return *this;
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    void reset() {
        if (valid()) {
            CloseHandle(handle_);
        }
        handle_ = INVALID_HANDLE_VALUE;
    }

  private:
    HANDLE handle_;
};

class FileJournal : public JournalSink {
  public:
    FileJournal(std::string beginning, bool fresh)
        : beginning_(std::move(beginning)), fresh_(fresh) {
        const Folder folder = usualFolder();
        folder_ = folder.path;
        failure_ = folder.problem;
        kept_ = !fresh;
    }

    void append(std::string_view bytes) override {
        if (!failure_.empty() || bytes.empty()) {
            return;
        }
        if (!file_.valid() && !open()) {
            return;
        }
        std::string all = std::move(beginning_);
        beginning_.clear();
        all.append(bytes);
        for (std::string_view rest = all; !rest.empty();) {
            DWORD written = 0;
            const DWORD chunk =
                static_cast<DWORD>(rest.size() < (1U << 20) ? rest.size() : 1U << 20);
            if (WriteFile(file_.get(), rest.data(), chunk, &written, nullptr) == FALSE ||
                written == 0) {
                fail(folder_ + kJournalFile, GetLastError());
                return;
            }
            rest.remove_prefix(written);
        }
        FlushFileBuffers(file_.get());
        kept_ = true;
    }

    void remove() override {
        if ((fresh_ && !created_) || folder_.empty()) {
            return;
        }
        file_.reset();
        DeleteFileW((folder_ + kJournalFile).c_str());
        kept_ = false;
    }

    bool kept() const override { return kept_ && failure_.empty(); }
    std::string failure() const override { return failure_; }

  private:
    bool open() {
        if (!CreateDirectoryW(folder_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            fail(folder_, GetLastError());
            return false;
        }
        const std::wstring path = folder_ + kJournalFile;
        if (isReparsePoint(folder_) || isReparsePoint(path)) {
            fail(path, ERROR_CANT_ACCESS_FILE);
            return false;
        }
        if (fresh_) {
            // The unfinished game a new one would replace is kept, one level deep.
            if (!MoveFileExW(path.c_str(), (folder_ + kPreviousFile).c_str(),
                             MOVEFILE_REPLACE_EXISTING) &&
                GetLastError() != ERROR_FILE_NOT_FOUND) {
                fail(path, GetLastError());
                return false;
            }
        }
        // CREATE_NEW: a journal that could not be moved away is never overwritten.
        file_ = Handle(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                   fresh_ ? CREATE_NEW : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
        if (!file_.valid()) {
            fail(path, GetLastError());
            return false;
        }
        created_ = fresh_;
        return true;
    }

    void fail(const std::wstring& what, DWORD error) {
        failure_ = utf8(what) + ": " + describeError(error);
        file_.reset();
    }

    std::string beginning_;
    bool fresh_;
    bool kept_ = false;
    bool created_ = false;
    std::wstring folder_;
    std::string failure_;
    Handle file_;
};

bool readAll(HANDLE file, std::string& bytes, DWORD& error) {
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (ReadFile(file, buffer, sizeof buffer, &got, nullptr) == FALSE) {
            error = GetLastError();
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(buffer, got);
    }
}

} // namespace

LoadedJournal loadJournal(const std::string& file) {
    LoadedJournal loaded;
    Handle handle;
    if (file.empty()) {
        const Folder folder = usualFolder();
        if (!folder.problem.empty()) {
            loaded.missing = true;
            loaded.problem = folder.problem;
            return loaded;
        }
        const std::wstring path = folder.path + kJournalFile;
        loaded.name = utf8(path);
        if (isReparsePoint(folder.path) || isReparsePoint(path)) {
            loaded.problem = describeError(ERROR_CANT_ACCESS_FILE);
            return loaded;
        }
        handle = Handle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    } else {
        loaded.name = file;
        handle = Handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    if (!handle.valid()) {
        const DWORD error = GetLastError();
        loaded.missing =
            file.empty() && (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND);
        loaded.problem = describeError(error);
        return loaded;
    }
    DWORD error = 0;
    if (!readAll(handle.get(), loaded.bytes, error)) {
        loaded.problem = describeError(error);
    }
    return loaded;
}

std::unique_ptr<JournalSink> newJournal(std::string beginning) {
    return std::make_unique<FileJournal>(std::move(beginning), true);
}

std::unique_ptr<JournalSink> continuedJournal() {
    return std::make_unique<FileJournal>("", false);
}

bool answersEchoed() {
    return _isatty(0) != 0 && _isatty(1) != 0;
}

bool errorsShown() {
    return _isatty(2) != 0;
}
