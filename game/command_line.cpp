/*
 * Turns the program's arguments into a CommandLine, with an action and any resume or seed choice.
 * Help, version and each usage error return at once, so later arguments are never looked at.
 * Resume and seed options add to one result that is checked once all arguments are read.
 * answerCommandLine then prints help, the version or the error and gives the exit status: 0 to
 * play or after help and version, 1 if output fails and 2 for a usage error. seedFromCommandLine
 * seeds chance from the chosen seed when there is one.
 */
#include "game/command_line.h"

#include "version.h"

#include "console/random.h"
#include "console/visible.h"

#include <limits>
#include <ostream>
#include <string_view>

namespace {

// Only the manual's last line differs between Windows and other systems.
constexpr std::string_view usage =
    "Usage: zantrovell [OPTION]...\n"
    "Trade fruit for thirty days to buy the Baghdad market and free Granny.\n"
    "\n"
    "  -h, --help       print this help and exit\n"
    "  -V, --version    print the version and exit\n"
    "      --seed=N     seed the game's chance with N (0 to 4294967295) instead\n"
    "                   of the calendar time: the same seed and the same answers\n"
    "                   replay the same game\n"
    "      --resume     continue the unfinished game where it was left\n"
    "      --resume=FILE\n"
    "                   continue the game kept in the journal FILE, such as a\n"
    "                   copy from another machine or the browser edition\n"
    "\n"
#ifdef _WIN32
    "The manual: zantrovell.html, beside zantrovell.exe.\n";
#else
    "The manual: man 6 zantrovell, or man -l docs/zantrovell.6 in the source tree.\n";
#endif

// Every field other than the action keeps its default, so a help, version or error result carries
// no resume or seed.
CommandLine answer(CommandAction action) {
    CommandLine line;
    line.action = action;
    return line;
}

CommandLine usageError(std::string problem) {
    CommandLine line = answer(CommandAction::usageError);
    line.problem = std::move(problem);
    return line;
}

// The most of an argument a usage error shows.
constexpr size_t kShownBytes = 64;

// The first character of a short option: all the bytes of a UTF-8 one.
std::string_view firstCharacter(std::string_view text) {
    // A lead byte of 0xC0 or more takes the continuation bytes after it, up to four bytes in all.
    // ASCII or a stray continuation byte takes one byte; for example, bytes C3 A9 give two. The
    // text passed in is never empty, because the caller only passes arguments longer than one
    // byte.
    size_t length = 1;
    if (static_cast<unsigned char>(text[0]) >= 0xc0) {
        while (length < text.size() && length < 4 &&
               (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
            ++length;
        }
    }
    return text.substr(0, length);
}

// Appended piece by piece: GCC 12 at -O3 warns falsely on a literal added before a temporary.
std::string joined(std::string_view before, std::string_view middle, std::string_view after) {
    std::string text(before);
    text += middle;
    text += after;
    return text;
}

} // namespace

CommandLine parseCommandLine(int argc, const char* const argv[]) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone -- ends the options; since no plain arguments are taken, anything after it is an
        // error.
        if (arg == "--") {
            if (i + 1 < argc) {
                return usageError(
                    joined("unexpected argument '", escaped(argv[i + 1], kShownBytes), "'"));
            }
            break;
        }
        // Long names must match exactly; the name is whatever comes before the first equals sign.
        if (arg.substr(0, 2) == "--") {
            const std::string_view body = arg.substr(2);
            const size_t equals = body.find('=');
            const std::string_view name = body.substr(0, equals);
            const bool hasValue = equals != std::string_view::npos;
            // Help and version win at once, even over an error in a later argument.
            if (name == "help" || name == "version") {
                if (hasValue) {
                    return usageError(joined("option '--", name, "' doesn't allow an argument"));
                }
                return answer(name == "help" ? CommandAction::help : CommandAction::version);
            }
            if (name == "resume") {
                // --resume= with nothing after it is refused, while a plain --resume leaves the
                // file name empty. If --resume is given twice, the last one wins.
                if (hasValue && equals + 1 == body.size()) {
                    return usageError("option '--resume=' requires a file name");
                }
                line.resume = true;
                line.resumeFile = hasValue ? std::string(body.substr(equals + 1)) : std::string();
                continue;
            }
            if (name != "seed") {
                return usageError(joined("unrecognized option '", escaped(arg, kShownBytes), "'"));
            }
            std::string_view value;
            if (hasValue) {
                value = body.substr(equals + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                return usageError("option '--seed' requires an argument");
            }
            uint32_t seed = 0;
            if (!parseSeed(value, seed)) {
                return usageError(joined("invalid seed '", escaped(value, kShownBytes),
                                         "', not a whole number from 0 to 4294967295"));
            }
            // If --seed is given more than once, the last one wins.
            line.seed = seed;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // Short options may be grouped, as in -hV; the first one decides.
            switch (arg[1]) {
            case 'h':
                return answer(CommandAction::help);
            case 'V':
                return answer(CommandAction::version);
            default:
                return usageError(
                    joined("invalid option -- '", escaped(firstCharacter(arg.substr(1))), "'"));
            }
        } else {
            // A lone - also lands here, since a short option needs at least two bytes.
            return usageError(joined("unexpected argument '", escaped(arg, kShownBytes), "'"));
        }
    }
    // This is checked after every argument is read, so the order of the two options does not
    // matter.
    if (line.resume && line.seed) {
        return usageError("options '--resume' and '--seed' cannot be used together");
    }
    return line;
}

int answerCommandLine(const CommandLine& line, std::ostream& out, std::ostream& err) {
    switch (line.action) {
    case CommandAction::play:
        // Playing prints nothing and leaves the streams untouched.
        return 0;
    case CommandAction::help:
        out << usage;
        break;
    case CommandAction::version:
        out << "zantrovell " ZANTROVELL_VERSION "\n";
        break;
    case CommandAction::usageError:
        err << "zantrovell: " << line.problem << " (try 'zantrovell --help')\n" << std::flush;
        return 2;
    }
    // Flushing here makes a failed write show in the stream's state before that state is tested.
    out.flush();
    if (!out) {
        // Help piped into a full disk or a closed reader is a failure, not a success.
        err << "zantrovell: cannot write to standard output\n" << std::flush;
        return 1;
    }
    return 0;
}

void seedFromCommandLine(const CommandLine& line) {
    // With no seed given, only the call below seeds chance; seedRandomOnce is called in both
    // cases, after any explicit seed.
    if (line.seed) {
        seedRandom(*line.seed);
    }
    seedRandomOnce();
}
