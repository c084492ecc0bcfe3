// The journal's folder on Windows: %LOCALAPPDATA%\Zantrovell. Paths are wide throughout, so a
// user or a file named in any script works; messages take the system's words in UTF-16. No
// reparse point (a symbolic link or a junction) is used, neither the folder nor a file: each
// is opened as itself and checked on the handle, so nothing can be swapped in between. The
// lock is LockFileEx on a byte of game.lock past the process number its owner writes there;
// Windows lets it go when the process ends. Every append is written and flushed to the disk
// before the game acts on it.
#include "console/platform.h"
#include "console/windows/windows.h"

#include <algorithm>
#include <cstdlib>
#include <io.h>
#include <string>

namespace {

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

std::wstring wide(const std::string& text) {
    if (text.empty()) {
        return L"";
    }
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// The system's words for an error, in the user's language, without the final full stop and
// line end.
std::string describeError(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string words = length > 0 && text != nullptr ? utf8(std::wstring(text, length)) : "";
    LocalFree(text);
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == '.' ||
                              words.back() == ' ')) {
        words.pop_back();
    }
    return words.empty() ? "error " + std::to_string(error) : words;
}

// A handle that closes itself.
class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& other) noexcept : handle_(other.handle_) {
        other.handle_ = INVALID_HANDLE_VALUE;
    }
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

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens path as itself, never what a reparse point leads to; refuses one. error is set when
// the handle is not valid.
Handle openItself(const std::wstring& path, DWORD access, DWORD disposition, DWORD flags,
                  DWORD& error) {
    Handle handle(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition,
                              flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!handle.valid()) {
        error = GetLastError();
        return handle;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle.get(), &info) == FALSE) {
        error = GetLastError();
        handle.reset();
    } else if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        error = ERROR_CANT_ACCESS_FILE;
        handle.reset();
    }
    return handle;
}

// Two handles of files in one folder, hence on one volume: the file index tells them apart.
// (Wine reports no volume serial number for some handles.)
bool sameFile(HANDLE a, HANDLE b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return GetFileInformationByHandle(a, &first) != FALSE &&
           GetFileInformationByHandle(b, &second) != FALSE &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

// At most bound bytes of an open file, which must be a plain disk file.
FileLoad readBounded(HANDLE file, size_t bound) {
    FileLoad loaded;
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || GetFileSizeEx(file, &size) == FALSE) {
        loaded.problem = "not a plain file";
        return loaded;
    }
    return readWithin(static_cast<unsigned long long>(size.QuadPart), bound,
                      [file](char* into, size_t room, std::string& error) -> long long {
                          DWORD got = 0;
                          if (ReadFile(file, into, static_cast<DWORD>(room), &got, nullptr) ==
                              FALSE) {
                              error = describeError(GetLastError());
                              return -1;
                          }
                          return got;
                      });
}

FileLoad failedOpen(DWORD error) {
    FileLoad loaded;
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        loaded.missing = true;
    } else {
        loaded.problem = error == ERROR_CANT_ACCESS_FILE ? "a link, which is not followed"
                                                         : describeError(error);
    }
    return loaded;
}

class WindowsFolder : public JournalFolder {
  public:
    WindowsFolder(std::wstring path, std::string problem)
        : path_(std::move(path)), problem_(std::move(problem)) {}

    std::string path(const std::string& name) const override { return utf8(path_) + "\\" + name; }

    std::string prepare() override {
        if (!problem_.empty() || folder_.valid()) {
            return problem_;
        }
        // The folders above it too; existing ones are fine.
        for (size_t slash = path_.find(L'\\', 3); slash != std::wstring::npos;
             slash = path_.find(L'\\', slash + 1)) {
            CreateDirectoryW(path_.substr(0, slash).c_str(), nullptr);
        }
        if (!CreateDirectoryW(path_.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            return utf8(path_) + ": " + describeError(GetLastError());
        }
        // Held open, as itself, so that it stays this folder and no link takes its place.
        DWORD error = 0;
        folder_ = openItself(path_, FILE_LIST_DIRECTORY, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS,
                             error);
        if (!folder_.valid()) {
            return utf8(path_) + ": " + describeError(error);
        }
        return "";
    }

    LockOutcome lock(std::string& detail) override {
        DWORD error = 0;
        lock_ = openItself(file(L"game.lock"), GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, error);
        if (!lock_.valid()) {
            detail = describeError(error);
            return LockOutcome::failed;
        }
        // A byte past the process number, so that the others can still read the number.
        OVERLAPPED at{};
        at.Offset = kLockedByte;
        const DWORD refused =
            LockFileEx(lock_.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &at) != FALSE
                ? 0
                : GetLastError();
        if (refused != 0) {
            const bool held = refused == ERROR_LOCK_VIOLATION || refused == ERROR_IO_PENDING;
            detail = held ? "" : describeError(refused);
            lock_.reset();
            return held ? LockOutcome::heldElsewhere : LockOutcome::failed;
        }
        const std::string pid = std::to_string(GetCurrentProcessId()) + "\n";
        DWORD written = 0;
        if (SetFilePointer(lock_.get(), 0, nullptr, FILE_BEGIN) == 0 &&
            SetEndOfFile(lock_.get()) != FALSE) {
            WriteFile(lock_.get(), pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
        }
        return LockOutcome::taken;
    }

    std::string create(const std::string& name) override {
        DWORD error = 0;
        file_ = openItself(file(name), GENERIC_WRITE | FILE_READ_ATTRIBUTES, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, error);
        return file_.valid() ? "" : describeError(error);
    }

    std::string append(std::string_view bytes) override {
        if (!file_.valid()) {
            return describeError(ERROR_INVALID_HANDLE);
        }
        for (std::string_view rest = bytes; !rest.empty();) {
            DWORD written = 0;
            const DWORD chunk =
                static_cast<DWORD>(rest.size() < (1U << 20) ? rest.size() : 1U << 20);
            if (WriteFile(file_.get(), rest.data(), chunk, &written, nullptr) == FALSE ||
                written == 0) {
                return describeError(GetLastError());
            }
            rest.remove_prefix(written);
        }
        if (FlushFileBuffers(file_.get()) == FALSE) {
            return describeError(GetLastError());
        }
        return "";
    }

    void close() override { file_.reset(); }

    bool holds(const std::string& name) override {
        if (!file_.valid()) {
            return false;
        }
        DWORD error = 0;
        const Handle named = openItself(file(name), FILE_READ_ATTRIBUTES, OPEN_EXISTING, 0, error);
        return named.valid() && sameFile(named.get(), file_.get());
    }

    std::string rename(const std::string& from, const std::string& to) override {
        if (MoveFileExW(file(from).c_str(), file(to).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == FALSE) {
            return describeError(GetLastError());
        }
        return "";
    }

    std::string remove(const std::string& name) override {
        return DeleteFileW(file(name).c_str()) != FALSE ? "" : describeError(GetLastError());
    }

    std::vector<std::string> list() override {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found{};
        const HANDLE search = FindFirstFileW(file(L"*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return names;
        }
        do {
            const std::wstring name = found.cFileName;
            if (name != L"." && name != L"..") {
                names.push_back(utf8(name));
            }
        } while (FindNextFileW(search, &found) != FALSE);
        FindClose(search);
        return names;
    }

    FileLoad load(const std::string& name, size_t bound) override {
        if (!folder_.valid()) {
            FileLoad loaded;
            loaded.missing = true;
            return loaded;
        }
        DWORD error = 0;
        const Handle handle =
            openItself(file(name), GENERIC_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, error);
        return handle.valid() ? readBounded(handle.get(), bound) : failedOpen(error);
    }

  private:
    static constexpr DWORD kLockedByte = 1U << 20;

    std::wstring file(const std::string& name) const { return path_ + L"\\" + wide(name); }
    std::wstring file(const wchar_t* name) const { return path_ + L"\\" + name; }

    std::wstring path_;
    std::string problem_;
    Handle folder_;
    Handle lock_;
    Handle file_;
};

} // namespace

std::unique_ptr<JournalFolder> journalFolder(std::string_view subfolder) {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || local[0] == L'\0') {
        return std::make_unique<WindowsFolder>(L"", "LOCALAPPDATA is not set");
    }
    std::wstring path = std::wstring(local) + L"\\Zantrovell";
    if (!subfolder.empty()) {
        path += L"\\" + wide(std::string(subfolder));
    }
    return std::make_unique<WindowsFolder>(std::move(path), "");
}

FileLoad loadNamedFile(const std::string& path, size_t bound) {
    // A file the player names may be reached through a link; only what it is matters.
    const Handle handle(CreateFileW(wide(path).c_str(), GENERIC_READ, kShareAll, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return handle.valid() ? readBounded(handle.get(), bound) : failedOpen(GetLastError());
}

bool answersEchoed() {
    return _isatty(0) != 0 && _isatty(1) != 0;
}

bool answersTyped() {
    return _isatty(0) != 0;
}

bool errorsShown() {
    return _isatty(2) != 0;
}
