// The program's options, read once before any game code runs.
#pragma once

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>

enum class CommandAction { play, help, version, scores, replay, usageError };

struct CommandLine {
    CommandAction action = CommandAction::play;
    std::optional<uint32_t> seed; // --seed, else the calendar time
    bool resume = false;          // --resume: the unfinished game, or resumeFile's
    std::string resumeFile;       // --resume=FILE
    bool daily = false;           // --daily: the seed of today's UTC date
    std::string replayFile;       // --replay FILE
    std::string problem;          // a usage error in a few words, without the program's name
};

// Options are taken in order; the first of help, version or a usage error decides, and a
// later --seed, --resume or --replay replaces an earlier one. --resume, --seed, --daily,
// --scores and --replay each choose what the run does, so any two of them together are a usage
// error: a resumed game has its seed, and so has the game of the day.
CommandLine parseCommandLine(int argc, const char* const argv[]);

// For every action but play: writes the help text, the version or the usage error and returns
// the exit status (0, or 2 for a usage error, or 1 when the text could not be written).
int answerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err);

// Seeds the generator from --seed, from the date of now for --daily, or else from the calendar
// time: one path for all three.
void seedFromCommandLine(const CommandLine& line, std::time_t now);
