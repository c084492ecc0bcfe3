// The journal on POSIX: $XDG_STATE_HOME/zantrovell/game.journal, by default under
// ~/.local/state. The folder is made 0700 and the files 0600; neither the folder nor the files
// are followed when they are symbolic links. Every append is one write(2), so the bytes are in
// the kernel before the game acts on them and kill -9 loses none of them; an fdatasync follows,
// so a power cut loses none either. It costs about 0.2 ms on a disk, at about one answer a
// second (bench/journal.cpp).
#include "console/posix/posix_journal.h"

#include "console/journal_store.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Plain values for the signal handlers: whether a game is kept, and the line saying so.
volatile sig_atomic_t gameKept = 0;
volatile sig_atomic_t hintWanted = 0;
constexpr std::string_view kHintLine = "\nzantrovell: your game is kept; continue it with: "
                                       "zantrovell --resume\n";
static_assert(kHintLine.substr(1, kHintLine.size() - 2) == kResumeHint);

void onInterrupt(int sig) {
    sayGameKept();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// Ctrl-C, Ctrl-\ and kill at a prompt end the program as before, after the line that says how
// to continue (a key wait has its own handlers, which say it too). Signals that whoever started
// the game ignores stay ignored.
void catchInterrupts() {
    if (isatty(STDERR_FILENO) != 1) {
        return;
    }
    hintWanted = 1;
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

constexpr const char* kJournalFile = "game.journal";
constexpr const char* kPreviousFile = "previous.journal";

// The journal's folder, or a reason why there is none.
struct Folder {
    std::string path;
    std::string problem;
};

Folder usualFolder() {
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

std::string describe(const std::string& path, int error) {
    return path + ": " + std::strerror(error);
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

// Opens the folder, making it and the folders above it when they are missing (0700, as the
// XDG base directory rules ask). The folder itself is not followed if it is a link.
int openFolder(const std::string& path, bool create, Descriptor& folder) {
    if (create) {
        for (size_t slash = path.find('/', 1); slash != std::string::npos;
             slash = path.find('/', slash + 1)) {
            mkdir(path.substr(0, slash).c_str(), 0700); // an existing one is fine
        }
        if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
    }
    folder = Descriptor(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    return folder.get() < 0 ? errno : 0;
}

class FileJournal : public JournalSink {
  public:
    // beginning: written with the first answer, into a new file (a new game); empty to add to
    // the journal already there (a resumed game).
    FileJournal(std::string beginning, bool fresh)
        : beginning_(std::move(beginning)), fresh_(fresh) {
        const Folder folder = usualFolder();
        folder_ = folder.path;
        failure_ = folder.problem;
        path_ = folder_ + "/" + kJournalFile;
        kept_ = !fresh;
        gameKept = kept_ ? 1 : 0;
        catchInterrupts();
    }

    void append(std::string_view bytes) override {
        if (!failure_.empty() || bytes.empty()) {
            return;
        }
        if (file_.get() < 0 && !open()) {
            return;
        }
        int error = 0;
        if (!beginning_.empty()) {
            std::string first = std::move(beginning_);
            beginning_.clear();
            first.append(bytes);
            error = writeAll(file_.get(), first);
        } else {
            error = writeAll(file_.get(), bytes);
        }
        if (error == 0 && fdatasync(file_.get()) != 0 && errno != EINVAL && errno != EROFS) {
            error = errno; // EINVAL: a file that cannot be synced (a pipe, a special file)
        }
        if (error != 0) {
            fail(path_, error);
            return;
        }
        kept_ = true;
        gameKept = 1;
    }

    void remove() override {
        if (fresh_ && !created_) {
            return; // nothing was written: an unfinished game there is not this one
        }
        if (folderFd_.get() < 0 && openFolder(folder_, false, folderFd_) != 0) {
            return;
        }
        // Only this game's journal: a game started since may have moved it to the previous
        // one and taken its name.
        const char* name = kJournalFile;
        if (file_.get() >= 0 && !isMine(kJournalFile)) {
            name = isMine(kPreviousFile) ? kPreviousFile : nullptr;
        }
        if (name != nullptr) {
            unlinkat(folderFd_.get(), name, 0);
        }
        kept_ = false;
        gameKept = 0;
    }

    bool kept() const override { return kept_ && failure_.empty(); }
    std::string failure() const override { return failure_; }

  private:
    bool isMine(const char* name) const {
        struct stat mine {};
        struct stat named {};
        return fstat(file_.get(), &mine) == 0 &&
               fstatat(folderFd_.get(), name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
               mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
    }

    bool open() {
        int error = openFolder(folder_, true, folderFd_);
        if (error != 0) {
            fail(folder_, error);
            return false;
        }
        if (fresh_) {
            // The unfinished game a new one would replace is kept, one level deep. O_EXCL: a
            // journal that could not be moved away is never overwritten; one that another game
            // started at the same moment has just made is moved in turn.
            for (int attempt = 0; attempt < 3 && file_.get() < 0; ++attempt) {
                if (renameat(folderFd_.get(), kJournalFile, folderFd_.get(), kPreviousFile) != 0 &&
                    errno != ENOENT) {
                    fail(path_, errno);
                    return false;
                }
                file_ =
                    Descriptor(openat(folderFd_.get(), kJournalFile,
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
                if (file_.get() < 0 && errno != EEXIST) {
                    break;
                }
            }
            created_ = file_.get() >= 0;
            if (created_) {
                fsync(folderFd_.get()); // the new name survives a power cut too
            }
        } else {
            file_ = Descriptor(openat(folderFd_.get(), kJournalFile,
                                      O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC));
        }
        if (file_.get() < 0) {
            fail(path_, errno);
            return false;
        }
        return true;
    }

    void fail(const std::string& what, int error) {
        failure_ = describe(what, error);
        gameKept = 0;
        file_.reset();
    }

    std::string beginning_;
    bool fresh_;
    bool kept_ = false;
    bool created_ = false;
    std::string folder_;
    std::string path_;
    std::string failure_;
    Descriptor folderFd_;
    Descriptor file_;
};

} // namespace

void sayGameKept() {
    if (gameKept != 0 && hintWanted != 0) {
        const ssize_t ignored = write(STDERR_FILENO, kHintLine.data(), kHintLine.size());
        (void)ignored;
    }
}

LoadedJournal loadJournal(const std::string& file) {
    LoadedJournal loaded;
    Descriptor fd;
    if (file.empty()) {
        const Folder folder = usualFolder();
        if (!folder.problem.empty()) {
            loaded.missing = true;
            loaded.problem = folder.problem;
            return loaded;
        }
        loaded.name = folder.path + "/" + kJournalFile;
        Descriptor folderFd;
        const int error = openFolder(folder.path, false, folderFd);
        if (error == ENOENT) {
            loaded.missing = true;
            return loaded;
        }
        if (error != 0) {
            loaded.problem = describe(folder.path, error);
            return loaded;
        }
        fd = Descriptor(openat(folderFd.get(), kJournalFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    } else {
        loaded.name = file;
        fd = Descriptor(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    }
    if (fd.get() < 0) {
        loaded.missing = file.empty() && errno == ENOENT;
        loaded.problem = std::strerror(errno);
        return loaded;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            loaded.problem = std::strerror(errno);
            return loaded;
        }
        if (n == 0) {
            return loaded;
        }
        loaded.bytes.append(buffer, static_cast<size_t>(n));
    }
}

std::unique_ptr<JournalSink> newJournal(std::string beginning) {
    return std::make_unique<FileJournal>(std::move(beginning), true);
}

std::unique_ptr<JournalSink> continuedJournal() {
    return std::make_unique<FileJournal>("", false);
}

bool answersEchoed() {
    return isatty(STDIN_FILENO) == 1 && isatty(STDOUT_FILENO) == 1;
}

bool errorsShown() {
    return isatty(STDERR_FILENO) == 1;
}
