// The journal's folder on POSIX: $XDG_STATE_HOME/zantrovell, by default ~/.local/state/zantrovell.
// The folder is made 0700 and the files 0600; no link is followed, neither the folder nor a file
// in it. The lock is flock(2) on game.lock, which the kernel lets go when its process ends,
// however it ends; the owner writes its process number into it for the others to name. Every
// append is one write(2), so the bytes are in the kernel before the game acts on them and
// kill -9 loses none of them; a sync follows, so a power cut loses none either.
#include "console/posix/posix_journal.h"

#include "console/platform.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The line a signal handler writes, and its length once it is whole (0 while it is changed).
char hintLine[4096];
volatile sig_atomic_t hintLength = 0;
bool interruptsCaught = false;

void onInterrupt(int sig) {
    sayGameKept();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Ctrl-C, Ctrl-\ and kill at a prompt end the program as before, after the line that says how
// to continue (a key wait has its own handlers, which say it too). Signals that whoever started
// the game ignores stay ignored.
void catchInterrupts() {
    if (interruptsCaught || isatty(STDERR_FILENO) != 1) {
        return;
    }
    interruptsCaught = true;
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGINT, SIGQUIT, SIGTERM}) {
        struct sigaction previous {};
        if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_DFL) {
            sigaction(sig, &action, nullptr);
        }
    }
}

// The folder's path, or why there is none.
struct Place {
    std::string path;
    std::string problem;
};

Place usualPlace() {
    // XDG's base directory rules: a relative XDG_STATE_HOME is to be ignored.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && state[0] == '/') {
        return {std::string(state) + "/zantrovell", ""};
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return {std::string(home) + "/.local/state/zantrovell", ""};
    }
    return {"", "neither XDG_STATE_HOME nor HOME is set"};
}

std::string said(int error) {
    return std::strerror(error);
}

// A descriptor that closes itself.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&& other) noexcept {
        reset();
        fd_ = other.fd_;
        other.fd_ = -1;
        return *this;
    }
    int get() const { return fd_; }
    void reset() {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
    }

  private:
    int fd_;
};

// Every byte, or the error that stopped it.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return n < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

// The file's data on the disk. macOS has no fdatasync, and its fsync stops at the drive's
// cache: F_FULLFSYNC goes through it.
int syncData(int fd) {
#if defined(__APPLE__)
    const int done = fcntl(fd, F_FULLFSYNC) == 0 ? 0 : fsync(fd);
#elif defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    const int done = fdatasync(fd);
#else
    const int done = fsync(fd);
#endif
    return done == 0 ? 0 : errno;
}

// At most bound bytes of an open file, which must be a plain one; reading never waits.
FileLoad readBounded(int fd, size_t bound) {
    FileLoad loaded;
    struct stat status {};
    if (fstat(fd, &status) != 0) {
        loaded.problem = said(errno);
        return loaded;
    }
    if (!S_ISREG(status.st_mode)) {
        loaded.problem = "not a plain file";
        return loaded;
    }
    return readWithin(static_cast<unsigned long long>(status.st_size), bound,
                      [fd](char* into, size_t room, std::string& error) -> long long {
                          for (;;) {
                              const ssize_t n = read(fd, into, room);
                              if (n >= 0 || errno != EINTR) {
                                  error = n < 0 ? said(errno) : "";
                                  return n;
                              }
                          }
                      });
}

FileLoad openAndRead(int fd, size_t bound) {
    if (fd < 0) {
        FileLoad loaded;
        loaded.missing = errno == ENOENT;
        loaded.problem = errno == ELOOP ? "a symbolic link, which is not followed" : said(errno);
        if (loaded.missing) {
            loaded.problem.clear();
        }
        return loaded;
    }
    const Descriptor file(fd);
    return readBounded(file.get(), bound);
}

class PosixFolder : public JournalFolder {
  public:
    explicit PosixFolder(const Place& place) : path_(place.path), problem_(place.problem) {}

    std::string path(const std::string& name) const override { return path_ + "/" + name; }

    std::string prepare() override {
        if (!problem_.empty() || folder_.get() >= 0) {
            return problem_;
        }
        // The folders above it too, 0700 as the XDG base directory rules ask; existing ones
        // are fine.
        for (size_t slash = path_.find('/', 1); slash != std::string::npos;
             slash = path_.find('/', slash + 1)) {
            mkdir(path_.substr(0, slash).c_str(), 0700);
        }
        if (mkdir(path_.c_str(), 0700) != 0 && errno != EEXIST) {
            return path_ + ": " + said(errno);
        }
        folder_ = Descriptor(open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (folder_.get() < 0) {
            return path_ + ": " + said(errno);
        }
        return "";
    }

    LockOutcome lock(std::string& detail) override {
        lock_ = Descriptor(
            openat(folder_.get(), "game.lock", O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (lock_.get() < 0) {
            detail = said(errno);
            return LockOutcome::failed;
        }
        int refused = 0;
        do {
            refused = flock(lock_.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
        } while (refused == EINTR);
        if (refused != 0) {
            const bool held = refused == EWOULDBLOCK;
            detail = held ? "" : said(refused);
            lock_.reset();
            return held ? LockOutcome::heldElsewhere : LockOutcome::failed;
        }
        // Named for the others; a failure here only leaves them without the number.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(lock_.get(), 0) == 0) {
            (void)!pwrite(lock_.get(), pid.data(), pid.size(), 0);
        }
        return LockOutcome::taken;
    }

    std::string create(const std::string& name) override {
        file_ = Descriptor(openat(folder_.get(), name.c_str(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        return file_.get() < 0 ? said(errno) : "";
    }

    std::string append(std::string_view bytes) override {
        if (file_.get() < 0) {
            return said(EBADF);
        }
        int error = writeAll(file_.get(), bytes);
        if (error == 0) {
            error = syncData(file_.get());
        }
        return error == 0 ? "" : said(error);
    }

    void close() override { file_.reset(); }

    bool holds(const std::string& name) override {
        struct stat mine {};
        struct stat named {};
        return file_.get() >= 0 && fstat(file_.get(), &mine) == 0 &&
               fstatat(folder_.get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
               mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
    }

    std::string rename(const std::string& from, const std::string& to) override {
        if (renameat(folder_.get(), from.c_str(), folder_.get(), to.c_str()) != 0) {
            return said(errno);
        }
        fsync(folder_.get()); // the new name survives a power cut too
        return "";
    }

    std::string remove(const std::string& name) override {
        return unlinkat(folder_.get(), name.c_str(), 0) == 0 ? "" : said(errno);
    }

    std::vector<std::string> list() override {
        std::vector<std::string> names;
        const int fd = openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* const dir = fd < 0 ? nullptr : fdopendir(fd);
        if (dir == nullptr) {
            if (fd >= 0) {
                ::close(fd);
            }
            return names;
        }
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") {
                names.push_back(name);
            }
        }
        closedir(dir);
        return names;
    }

    FileLoad load(const std::string& name, size_t bound) override {
        if (folder_.get() < 0) {
            FileLoad loaded;
            loaded.missing = true;
            return loaded;
        }
        return openAndRead(
            openat(folder_.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
            bound);
    }

  private:
    std::string path_;
    std::string problem_;
    Descriptor folder_;
    Descriptor lock_;
    Descriptor file_;
};

} // namespace

void sayGameKept() {
    const auto length = static_cast<size_t>(hintLength);
    if (length > 0) {
        const char newline = '\n';
        (void)!write(STDERR_FILENO, &newline, 1); // after the ^C the terminal showed
        (void)!write(STDERR_FILENO, hintLine, length);
    }
}

void setInterruptHint(std::string_view line) {
    hintLength = 0;
    if (line.empty() || line.size() > sizeof hintLine) {
        return;
    }
    catchInterrupts();
    line.copy(hintLine, line.size());
    hintLength = static_cast<sig_atomic_t>(line.size());
}

std::unique_ptr<JournalFolder> journalFolder(std::string_view subfolder) {
    Place place = usualPlace();
    if (place.problem.empty() && !subfolder.empty()) {
        place.path += '/';
        place.path += subfolder;
    }
    return std::make_unique<PosixFolder>(place);
}

FileLoad loadNamedFile(const std::string& path, size_t bound) {
    return openAndRead(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), bound);
}

bool answersEchoed() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool answersTyped() {
    return isatty(STDIN_FILENO) == 1;
}

bool errorsShown() {
    return isatty(STDERR_FILENO) == 1;
}
