// The headless engine: whole scripted games through the games loop, with the instant
// console, answers from a string and the output thrown away.
#include "console/console.h"
#include "console/random.h"
#include "game/startup.h"
#include "tests/support/game.h"

#include <benchmark/benchmark.h>

#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Swallows everything written to it.
class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// One whole game: a name, a wrong start-up password, then every turn of the 31 days at
// Zibbo's door (a poor player is sent away without another question). The losing finale
// waits for a key, which the recording console answers, and Nim empties its three piles
// in three turns. The next game's name prompt then finds the input ended.
std::string wholeGameScript() {
    std::string script = "Bench\nwrong\n";
    for (int turn = 0; turn < 31 * 5; ++turn) {
        script += "5\n";
    }
    script += "Bench\n0 3\n1 5\n2 8\n";
    return script;
}

// Standard streams swapped for the run's lifetime.
class Streams {
  public:
    Streams()
        : oldIn_(std::cin.rdbuf(in_.rdbuf())), oldOut_(std::cout.rdbuf(&null_)),
          oldErr_(std::cerr.rdbuf(&null_)) {}
    ~Streams() {
        std::cin.rdbuf(oldIn_);
        std::cout.rdbuf(oldOut_);
        std::cerr.rdbuf(oldErr_);
        std::cin.clear();
    }
    Streams(const Streams&) = delete;
    Streams& operator=(const Streams&) = delete;

    void feed(const std::string& script) {
        in_.str(script);
        in_.clear();
        std::cin.clear();
    }

  private:
    NullBuffer null_;
    std::istringstream in_;
    std::streambuf* oldIn_;
    std::streambuf* oldOut_;
    std::streambuf* oldErr_;
};

void wholeGames(benchmark::State& bench) {
    const std::string script = wholeGameScript();
    RecordingConsole console;
    console.keepPauseLog = false;
    ScopedConsole scope(console);
    StartedGame game;
    // Baghdad as a market visit would have priced it, so the finale takes the losing road.
    game.world.cities[kBaghdad].worth = 2250000;
    Streams streams;

    // One game with its transcript kept, to be sure the script plays what it claims.
    {
        std::ostringstream transcript;
        std::streambuf* const quiet = std::cout.rdbuf(transcript.rdbuf());
        seedRandom(1);
        streams.feed(script);
        runGames(game.state, game.world);
        std::cout.rdbuf(quiet);
        const std::string out = transcript.str();
        if (out.find("Zibbo: Fool, get lost!!") == std::string::npos ||
            out.find("I SURVIVED NIM!!") == std::string::npos ||
            out.find("What is your name? ", out.find("I SURVIVED NIM!!")) == std::string::npos) {
            bench.SkipWithError("the script does not play one losing game through Nim");
            return;
        }
        console.keyWaits = 0;
    }

    int64_t games = 0;
    for (auto _ : bench) {
        seedRandom(1);
        streams.feed(script);
        const int status = runGames(game.state, game.world);
        benchmark::DoNotOptimize(status);
        if (status != 0) {
            bench.SkipWithError("the games loop did not end cleanly at the end of input");
            break;
        }
        ++games;
    }
    // Every game ends in one key wait (the finale's) and starts with a fresh 10000.
    if (console.keyWaits != games) {
        bench.SkipWithError("the script did not play exactly one losing game per run");
    }
    bench.counters["games_per_s"] =
        benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(wholeGames)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
