/*
 * Tests command-line parsing and answering: options and seeds, resume, daily, scores and replay
 * files, the wording and escaping of usage errors, which stream each answer goes to and with what
 * status, and seeding the random source. parse puts the program name first, as argv[0], before
 * calling parseCommandLine. answered runs answerCommandLine against string streams and returns its
 * status along with both outputs.
 */
#include "game/command_line.h"

#include "console/random.h"
#include "version.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The vector is taken by value, so inserting the program name leaves the caller's list alone. args
// outlives the call, so args.data() stays valid while parsing.
CommandLine parse(std::vector<const char*> args) {
    args.insert(args.begin(), "zantrovell");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// The status and the full text that one answerCommandLine call wrote to each stream.
struct Answered {
    int status;
    std::string out;
    std::string err;
};

Answered answered(const CommandLine& line) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = answerCommandLine(line, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(CommandLine, OptionsAndSeeds) {
    struct Case {
        std::vector<const char*> args;
        CommandAction action;
        bool seedGiven;
        uint32_t seed;
    };
    // Short and long forms; combined short options, where the first letter wins ('-hV' is help);
    // the seed as its own argument or after '='; leading zeros; the full uint32 range; the last
    // seed given wins; and '--' ending the options.
    const Case cases[] = {
        {{}, CommandAction::play, false, 0},
        {{"-h"}, CommandAction::help, false, 0},
        {{"--help"}, CommandAction::help, false, 0},
        {{"-V"}, CommandAction::version, false, 0},
        {{"--version"}, CommandAction::version, false, 0},
        {{"-hV"}, CommandAction::help, false, 0},
        {{"--seed", "5"}, CommandAction::play, true, 5},
        {{"--seed=5"}, CommandAction::play, true, 5},
        {{"--seed=0"}, CommandAction::play, true, 0},
        {{"--seed", "4294967295"}, CommandAction::play, true, 4294967295u},
        {{"--seed", "007"}, CommandAction::play, true, 7},
        {{"--seed", "1", "--seed=2"}, CommandAction::play, true, 2},
        {{"--seed=3", "--"}, CommandAction::play, true, 3},
        // The first of help, version or an error decides, wherever the others stand.
        {{"--seed=3", "--version", "--bogus"}, CommandAction::version, false, 0},
        {{"--bogus", "--help"}, CommandAction::usageError, false, 0},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.action, c.action) << shown;
        // Seed fields are checked only for play, the one action that uses them.
        if (c.action == CommandAction::play) {
            EXPECT_EQ(line.seed.has_value(), c.seedGiven) << shown;
            EXPECT_EQ(line.seed.value_or(0), c.seed) << shown;
        }
    }
}

TEST(CommandLine, ResumeTakesTheUsualJournalOrAGivenFile) {
    struct Case {
        std::vector<const char*> args;
        bool resume;
        std::string file;
    };
    // A bare --resume means the usual journal and shows as an empty file name. Everything after
    // the first '=' is kept whole, spaces and further '=' included, and the last --resume given
    // wins.
    const Case cases[] = {
        {{}, false, ""},
        {{"--resume"}, true, ""},
        {{"--resume=saved.journal"}, true, "saved.journal"},
        {{"--resume=a=b c"}, true, "a=b c"},
        {{"--resume=first", "--resume"}, true, ""},
        {{"--resume", "--resume=second"}, true, "second"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.action, CommandAction::play) << shown;
        EXPECT_EQ(line.resume, c.resume) << shown;
        EXPECT_EQ(line.resumeFile, c.file) << shown;
        // Resuming never carries a seed.
        EXPECT_FALSE(line.seed.has_value()) << shown;
    }
}

TEST(CommandLine, DailyScoresAndReplay) {
    const CommandLine daily = parse({"--daily"});
    EXPECT_EQ(daily.action, CommandAction::play);
    EXPECT_TRUE(daily.daily);
    EXPECT_FALSE(daily.seed.has_value());
    EXPECT_EQ(parse({"--scores"}).action, CommandAction::scores);
    // The replay file may come as the next argument or after '=', and the last one given wins.
    for (const auto& args :
         {std::vector<const char*>{"--replay", "a b"}, std::vector<const char*>{"--replay=a b"},
          std::vector<const char*>{"--replay=x", "--replay", "a b"}}) {
        const CommandLine replay = parse(args);
        EXPECT_EQ(replay.action, CommandAction::replay);
        EXPECT_EQ(replay.replayFile, "a b");
    }
}

TEST(CommandLine, UsageErrorsNameTheProblem) {
    struct Case {
        std::vector<const char*> args;
        const char* problem;
    };
    // Unknown long options are quoted whole, with any '=value'; a prefix such as '--hel' is not
    // matched. A seed must be plain decimal digits within uint32, so signs, blanks, hex and
    // 4294967296 are refused. The argument after --seed is taken as its value even when it looks
    // like an option. Conflicting modes name both options.
    const Case cases[] = {
        {{"--bogus"}, "unrecognized option '--bogus'"},
        {{"--bogus=1"}, "unrecognized option '--bogus=1'"},
        {{"--hel"}, "unrecognized option '--hel'"},
        {{"-x"}, "invalid option -- 'x'"},
        {{"--seed"}, "option '--seed' requires an argument"},
        {{"--help=yes"}, "option '--help' doesn't allow an argument"},
        {{"--seed", "abc"}, "invalid seed 'abc', not a whole number from 0 to 4294967295"},
        {{"--seed="}, "invalid seed '', not a whole number from 0 to 4294967295"},
        {{"--seed", "-1"}, "invalid seed '-1', not a whole number from 0 to 4294967295"},
        {{"--seed", "+5"}, "invalid seed '+5', not a whole number from 0 to 4294967295"},
        {{"--seed", " 5"}, "invalid seed ' 5', not a whole number from 0 to 4294967295"},
        {{"--seed", "5x"}, "invalid seed '5x', not a whole number from 0 to 4294967295"},
        {{"--seed", "0x10"}, "invalid seed '0x10', not a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"},
         "invalid seed '4294967296', not a whole number from 0 to 4294967295"},
        {{"--seed", "99999999999999999999999"},
         "invalid seed '99999999999999999999999', not a whole number from 0 to 4294967295"},
        {{"--seed", "--help"}, "invalid seed '--help', not a whole number from 0 to 4294967295"},
        {{"Ann"}, "unexpected argument 'Ann'"},
        {{"--seed=5", "Ann"}, "unexpected argument 'Ann'"},
        {{"--resume", "--seed", "5"}, "options '--resume' and '--seed' cannot be used together"},
        {{"--seed=5", "--resume=a"}, "options '--resume' and '--seed' cannot be used together"},
        {{"--resume="}, "option '--resume=' requires a file name"},
        // The file is given with '=' only, as an optional argument is.
        {{"--resume", "saved.journal"}, "unexpected argument 'saved.journal'"},
        {{"-"}, "unexpected argument '-'"},
        {{""}, "unexpected argument ''"},
        {{"--", "--help"}, "unexpected argument '--help'"},
        {{"--daily", "--seed", "1"}, "options '--seed' and '--daily' cannot be used together"},
        {{"--resume", "--daily"}, "options '--resume' and '--daily' cannot be used together"},
        {{"--daily=yes"}, "option '--daily' doesn't allow an argument"},
        {{"--scores", "--daily"}, "options '--daily' and '--scores' cannot be used together"},
        {{"--scores=1"}, "option '--scores' doesn't allow an argument"},
        {{"--replay"}, "option '--replay' requires an argument"},
        {{"--replay="}, "option '--replay' requires a file name"},
        {{"--replay", "a", "--seed=1"}, "options '--seed' and '--replay' cannot be used together"},
        {{"--scores", "--replay=a"}, "options '--scores' and '--replay' cannot be used together"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.action, CommandAction::usageError) << shown;
        EXPECT_EQ(line.problem, c.problem) << shown;
    }
}

TEST(CommandLine, UsageErrorsShowTheArgumentEscapedOnOneLine) {
    // 100 characters, more than the 64 that are shown before '...'.
    const std::string longArgument(100, 'a');
    struct Case {
        std::vector<const char*> args;
        std::string problem;
    };
    // Control bytes, non-ASCII bytes and the backslash are written as escapes (the backslash
    // doubled), so each message stays on one printable line. A short option reports its whole
    // UTF-8 character, and a long argument is cut at 64 characters.
    const Case cases[] = {
        {{"a\nb"}, "unexpected argument 'a\\x0ab'"},
        {{"\x1b[2J"}, "unexpected argument '\\x1b[2J'"},
        {{"--\x1b]0;title\x07"}, "unrecognized option '--\\x1b]0;title\\x07'"},
        {{"--seed", "1\r2"}, "invalid seed '1\\x0d2', not a whole number from 0 to 4294967295"},
        {{"tab\there"}, "unexpected argument 'tab\\x09here'"},
        {{"back\\slash"}, "unexpected argument 'back\\\\slash'"},
        {{"caf\xc3\xa9"}, "unexpected argument 'caf\\xc3\\xa9'"},
        {{"\x7f"}, "unexpected argument '\\x7f'"},
        // A short option's character is all of it, never half a UTF-8 one.
        {{"-\xc3\xa9"}, "invalid option -- '\\xc3\\xa9'"},
        {{"-\xe2\x82\xacx"}, "invalid option -- '\\xe2\\x82\\xac'"},
        {{"-\x1b"}, "invalid option -- '\\x1b'"},
        {{longArgument.c_str()}, "unexpected argument '" + longArgument.substr(0, 64) + "...'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(line.problem, c.problem) << shown;
        const Answered error = answered(line);
        EXPECT_EQ(error.status, 2) << shown;
        // Exactly one newline, at the end, with every character before it printable ASCII.
        EXPECT_EQ(std::count(error.err.begin(), error.err.end(), '\n'), 1) << shown;
        EXPECT_TRUE(std::all_of(error.err.begin(), error.err.end() - 1, [](char ch) {
            return ch >= 0x20 && ch < 0x7f;
        })) << shown;
    }
}

TEST(CommandLine, AnswersGoToTheRightStreamWithTheirStatus) {
    const Answered help = answered(parse({"--help"}));
    EXPECT_EQ(help.status, 0);
    // rfind at position 0 checks that the help text begins with the usage line.
    EXPECT_EQ(help.out.rfind("Usage: zantrovell [OPTION]...\n", 0), 0u);
#ifdef _WIN32
    const char* manual = "zantrovell.html"; // Windows has no man
#else
    const char* manual = "man 6 zantrovell";
#endif
    for (const char* option : {"-h, --help", "-V, --version", "--seed=N", "--resume ",
                               "--resume=FILE", "--daily", "--scores", "--replay=FILE", manual}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.err, "");
    std::istringstream rows(help.out);
    // Every row of the help must fit an 80-column terminal.
    for (std::string row; std::getline(rows, row);) {
        EXPECT_LT(row.size(), 80u) << "wider than a terminal: " << row;
    }

    const Answered version = answered(parse({"-V"}));
    EXPECT_EQ(version.status, 0);
    // ZANTROVELL_VERSION must be a string literal, joined here to the surrounding literals.
    EXPECT_EQ(version.out, "zantrovell " ZANTROVELL_VERSION "\n");
    EXPECT_EQ(version.err, "");

    // A usage error writes nothing to standard output, returns status 2 and points to --help on
    // standard error.
    const Answered error = answered(parse({"--seed", "abc"}));
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.out, "");
    EXPECT_EQ(error.err, "zantrovell: invalid seed 'abc', not a whole number from 0 to "
                         "4294967295 (try 'zantrovell --help')\n");
}

TEST(CommandLine, HelpThatCannotBeWrittenIsAFailure) {
    std::ostream unwritable(nullptr); // no buffer: every write fails
    std::ostringstream err;
    // Help that cannot be written returns status 1 with a message on the error stream, not 0.
    EXPECT_EQ(answerCommandLine(parse({"--help"}), unwritable, err), 1);
    EXPECT_EQ(err.str(), "zantrovell: cannot write to standard output\n");
}

TEST(CommandLine, AGivenSeedReplacesTheCalendarTime) {
    // Resets the shared random source, so seeding from an earlier test cannot carry over.
    randomSource = RandomSource{};
    seedFromCommandLine(parse({"--seed=1"}), 0);
    EXPECT_EQ(randomDraw(), 41); // the classic generator's first draw from seed 1

    randomSource = RandomSource{};
    // Without a seed the calendar time is used, so the stored state must lie between the times
    // read just before and just after.
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    seedFromCommandLine(parse({}), 0);
    const auto after = static_cast<uint32_t>(std::time(nullptr));
    EXPECT_TRUE(randomSource.randomSeeded);
    EXPECT_GE(randomSource.state, before);
    EXPECT_LE(randomSource.state, after);
}
