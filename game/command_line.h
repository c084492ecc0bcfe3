// The program's options, read once before any game code runs.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

enum class CommandAction { play, help, version, usageError };

struct CommandLine {
    CommandAction action = CommandAction::play;
    std::optional<uint32_t> seed; // --seed, else the calendar time
    bool resume = false;          // --resume: the unfinished game, or resumeFile's
    std::string resumeFile;       // --resume=FILE
    std::string problem;          // a usage error in a few words, without the program's name
};

// Options are taken in order; the first of help, version or a usage error decides, and a
// later --seed or --resume replaces an earlier one. --resume and --seed together are a usage
// error: a resumed game has its seed.
CommandLine parseCommandLine(int argc, const char* const argv[]);

// For every action but play: writes the help text, the version or the usage error and returns
// the exit status (0, or 2 for a usage error, or 1 when the text could not be written).
int answerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err);

// Seeds the generator from --seed, or else from the calendar time: one path for both.
void seedFromCommandLine(const CommandLine& line);
