/*
 * Reads a file through a caller-supplied read function, keeping at most a bound's worth of bytes
 * and noting when the file is larger than that bound.
 */
#include "console/journal_folder.h"

#include <algorithm>

FileLoad readWithin(unsigned long long size, size_t bound, const FileRead& read) {
    FileLoad loaded;
    const bool larger = size > bound;
    // A file already larger than the bound reads only its start, e.g. size 20 MiB, bound 16 MiB:
    // 64 KiB.
    const size_t wanted = larger ? std::min(bound, kStartOfTooLarge) : bound;
    char buffer[65536];
    // One byte past what is wanted tells a file that grew since its size was taken.
    while (loaded.bytes.size() <= wanted) {
        const size_t room = std::min(sizeof buffer, wanted + 1 - loaded.bytes.size());
        const long long n = read(buffer, room, loaded.problem);
        if (n < 0) {
            // On a failed read, no partial bytes are returned; the problem holds the read's error.
            loaded.bytes.clear();
            return loaded;
        }
        if (n == 0) {
            break;
        }
        loaded.bytes.append(buffer, static_cast<size_t>(n));
    }
    // The extra byte read past wanted marks a file that grew, and the resize drops it.
    loaded.tooLarge = larger || loaded.bytes.size() > wanted;
    loaded.bytes.resize(std::min(loaded.bytes.size(), wanted));
    return loaded;
}
