// The real binary's start: exec, title banner, name prompt, the end of input and exit,
// against /bin/true as the floor of what any process costs here. Also its peak memory, and
// the time and memory it takes to give up on an endless line (standard input from /dev/zero).
#include "bench/spawn.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ZANTROVELL_BINARY
#error "ZANTROVELL_BINARY names the game's binary"
#endif

namespace {

void start(benchmark::State& bench, const std::string& path) {
    for (auto _ : bench) {
        if (!runQuietly(path)) {
            bench.SkipWithError(("did not start and exit with status 0: " + path).c_str());
            break;
        }
    }
}

// The process's own high-water mark of resident memory, from /proc, in KiB.
long highWaterKib(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Peak resident memory of one run with standard input from input, read at the moment the
// program exits; -1 unless it exits with the status expected. The child's rusage would not
// do: it also counts the launching process's memory from before exec.
long peakKibOfOneRun(const std::string& path, const char* input, int expectedStatus) {
    std::string arg0 = path; // made before the fork: the child only execs
    const pid_t pid = fork();
    if (pid < 0) {
        return -1;
    }
    if (pid == 0) {
        char* argv[] = {arg0.data(), nullptr};
        const int devNull = open("/dev/null", O_RDWR);
        const int in = open(input, O_RDONLY);
        dup2(in, STDIN_FILENO);
        close(in);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(path.c_str(), argv);
        _exit(127);
    }
    long kib = -1;
    int status = 0;
    // The first stop is the exec; from there on, stop once more just before the exit.
    if (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
        ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    }
    while (waitpid(pid, &status, 0) == pid && WIFSTOPPED(status)) {
        long signal = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
            kib = highWaterKib(pid);
        } else {
            signal = WSTOPSIG(status); // not ours: hand it on
        }
        ptrace(PTRACE_CONT, pid, nullptr, signal);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != expectedStatus) {
        return -1;
    }
    return kib;
}

void peakMemory(benchmark::State& bench, const std::string& path, const char* input,
                int expectedStatus) {
    long peakKib = 0;
    for (auto _ : bench) {
        const long kib = peakKibOfOneRun(path, input, expectedStatus);
        if (kib < 0) {
            bench.SkipWithError(("could not trace a run to its exit: " + path).c_str());
            break;
        }
        peakKib = std::max(peakKib, kib);
    }
    bench.counters["peak_rss_kib"] = static_cast<double>(peakKib);
}

} // namespace

int main(int argc, char** argv) {
    const std::string game = ZANTROVELL_BINARY;
    const std::string floor = "/bin/true";
    for (const auto& [name, path] : {std::pair{"zantrovell", game}, std::pair{"true", floor}}) {
        benchmark::RegisterBenchmark((std::string("start/") + name).c_str(), start, path)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    for (const auto& [name, path] : {std::pair{"zantrovell", game}, std::pair{"true", floor}}) {
        benchmark::RegisterBenchmark((std::string("memory/") + name).c_str(), peakMemory, path,
                                     "/dev/null", 0)
            ->Iterations(20)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // An endless line ends the game with status 1; the time is each run's, start to exit.
    benchmark::RegisterBenchmark("endless/zantrovell", peakMemory, game, "/dev/zero", 1)
        ->Iterations(10)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
