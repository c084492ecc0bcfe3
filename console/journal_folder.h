// A folder of journal files as a platform keeps it: a private directory on POSIX and Windows,
// a set of keys in the page's storage, a map in the tests. It holds no rule of its own: the
// journal store (journal_store.h) decides what is written, moved and removed, and a folder only
// does what it is told, saying in a few words why when it could not ("" when it could).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A file read whole, or why it was not.
struct FileLoad {
    std::string bytes;
    std::string problem;   // "" when bytes holds the file
    bool missing = false;  // there is no such file
    bool tooLarge = false; // it holds more than the bound asked for: bytes holds its start
};

// The most of a file too large for its bound that a load reads: the start, where a header is.
inline constexpr size_t kStartOfTooLarge = 64u << 10;

// One read of up to room bytes into into: how many came (0 at the end), or -1 with error set.
using FileRead = std::function<long long(char* into, size_t room, std::string& error)>;

// A plain file of the given size read as a load reads it, at most bound bytes: a file larger
// than the bound is known so by its size, and only its start is read.
FileLoad readWithin(unsigned long long size, size_t bound, const FileRead& read);

enum class LockOutcome { taken, heldElsewhere, failed };

class JournalFolder {
  public:
    virtual ~JournalFolder() = default;

    // The name a message gives to the file called name in this folder: a path, or a key.
    virtual std::string path(const std::string& name) const = 0;

    // Makes the folder when it is missing, private to the user, and opens it.
    virtual std::string prepare() = 0;

    // Takes the folder's lock without waiting. Whoever holds it owns the folder's current game;
    // the system lets it go when its owner ends, however it ends. The owner writes its process
    // number in it (game.lock, which load() reads for the others); when the lock could not be
    // taken at all, detail says why.
    virtual LockOutcome lock(std::string& detail) = 0;

    // Creates name, which must not exist yet, readable by the user alone, and holds it open.
    virtual std::string create(const std::string& name) = 0;
    // Adds bytes at the end of the file held open, and syncs them to the disk before it
    // returns: once it has said "", a power cut loses none of them.
    virtual std::string append(std::string_view bytes) = 0;
    // Lets the file held open go.
    virtual void close() = 0;
    // Whether name is still the file held open, and not another one given its name since.
    virtual bool holds(const std::string& name) = 0;

    // Gives from the name to, which must not exist; the new name is synced to the disk too.
    virtual std::string rename(const std::string& from, const std::string& to) = 0;
    virtual std::string remove(const std::string& name) = 0;
    // The names of the files in the folder, in no order; none when it cannot be read.
    virtual std::vector<std::string> list() = 0;
    // Reads name, at most bound bytes of it. Anything but a plain file (a device, a pipe, a
    // link) is refused without being read.
    virtual FileLoad load(const std::string& name, size_t bound) = 0;
};
