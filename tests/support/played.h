// A whole run of the games through the run's own wiring, as the program plays it: the input
// served in blocks as a pipe serves it, the output kept, and the finished games' records kept
// in a folder in memory.
#pragma once

#include "tests/support/memory_folder.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct PlayedRun {
    std::string out;
    int status = -1;
};

// block: how many bytes one read gives at most. resumed: answers of a journal that the run
// replays first, as --resume does.
PlayedRun playRun(uint32_t seed, const std::string& input, MemoryFolder& games, size_t block = 4096,
                  const std::string& resumed = "");

// The names of the records in the folder.
std::vector<std::string> recordsIn(const MemoryFolder& games);
