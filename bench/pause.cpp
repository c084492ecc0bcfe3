// The real console's message pause: how much processor it burns while the player reads,
// and how late it comes back (it must never come back early).
#include "console/console.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

namespace {

// Processor time used by the calling thread alone, in seconds; the pause runs on this thread, so
// work on other threads is not counted.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Each iteration pauses the terminal console for ms and records how many milliseconds past ms the
// steady clock measured; a negative entry means it came back early. Processor and wall time span
// the whole loop, the vector's bookkeeping included.
void messagePauseOfTheTerminal(benchmark::State& bench) {
    const auto ms = static_cast<int32_t>(bench.range(0));
    Console& terminal = terminalConsole();
    std::vector<double> lateMillis;

    const double cpuBefore = threadCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    for (auto _ : bench) {
        const auto start = std::chrono::steady_clock::now();
        terminal.pause(ms);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        lateMillis.push_back(took.count() - ms);
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallBefore;
    const double cpu = threadCpuSeconds() - cpuBefore;

    std::sort(lateMillis.begin(), lateMillis.end());
    const size_t n = lateMillis.size();
    // With the fixed 50 iterations n is even, so the median is the mean of the sorted entries at
    // indices 24 and 25.
    const double median =
        n % 2 == 1 ? lateMillis[n / 2] : (lateMillis[n / 2 - 1] + lateMillis[n / 2]) / 2.0;
    // For example, 0.02 s of processor over 1.0 s of wall reads as 2.
    bench.counters["cpu_share_pct"] = 100.0 * cpu / wall.count();
    bench.counters["late_median_ms"] = median;
    bench.counters["late_max_ms"] = lateMillis.back();
    bench.counters["late_min_ms"] = lateMillis.front();
    bench.counters["early"] = static_cast<double>(
        std::count_if(lateMillis.begin(), lateMillis.end(), [](double late) { return late < 0; }));
}
BENCHMARK(messagePauseOfTheTerminal)
    ->Arg(20)
    ->Iterations(50)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
