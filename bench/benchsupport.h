// What every benchmark program here shares: the data of each size made once, the names of
// temporary files, a file's text, freeing with the clock stopped, a console report that keeps
// the fastest time of each benchmark and size, the table of the system's time against its
// baseline's at each size with the growth from one size to the next, and the peak resident
// memory of a phase measured in a forked child.
//
// The machines these run on are shared and noisy, so no absolute time means anything: only the
// ratio of the system to a baseline measured in the same run does. Benchmarks are named
// "BM_<what>/<n>"; run them with --benchmark_repetitions to let the fastest of several runs
// stand for each.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// The size a benchmark runs at: its one argument.
inline int Size(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

// The data of size n, made by T(n) the first time it is asked for and kept (so destroyed, with
// whatever it cleans up, when the program ends).
template <class T> T& Cached(int n) {
    static std::map<int, std::unique_ptr<T>> cache;
    std::unique_ptr<T>& data = cache[n];
    if (!data) data = std::make_unique<T>(n);
    return *data;
}

// "<temp dir>/<stem>_<pid>_<n><suffix>": a file of this run's data of size n.
inline std::string TempPath(const std::string& stem, int n, const std::string& suffix) {
    const std::string name =
        stem + "_" + std::to_string(getpid()) + "_" + std::to_string(n) + suffix;
    return (std::filesystem::temp_directory_path() / name).string();
}

// The whole file's bytes; empty when it cannot be read.
inline std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Frees what the timed loop made with the clock stopped: freeing what was read is not reading.
template <class T> void FreeUntimed(benchmark::State& state, std::unique_ptr<T>& result) {
    state.PauseTiming();
    result.reset();
    state.ResumeTiming();
}

// The console report (coloured only on a terminal; of repeated runs only the mean, median and
// deviation), plus the fastest time per iteration, in seconds, of every benchmark and size.
class FastestReporter : public benchmark::ConsoleReporter {
public:
    FastestReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const int n = std::atoi(run.run_name.args.c_str());
            double& best = m_fastest[run.run_name.function_name][n];
            if (best == 0.0 || seconds < best) best = seconds;
        }
    }

    // 0 when the benchmark did not run at that size.
    double Fastest(const std::string& name, int n) const {
        const auto byName = m_fastest.find(name);
        if (byName == m_fastest.end()) return 0.0;
        const auto bySize = byName->second.find(n);
        return bySize == byName->second.end() ? 0.0 : bySize->second;
    }

private:
    std::map<std::string, std::map<int, double>> m_fastest;
};

// One line of a ratio table: the system's benchmark against a baseline doing the same work.
struct Comparison {
    const char* title;  // what is compared, for the heading
    const char* system; // benchmark names
    const char* baseline;
};

// For each size: both times in milliseconds, their ratio, and how each time grew from the
// previous size (beside the growth of n itself).
inline void PrintRatios(const FastestReporter& report, const std::vector<int>& sizes,
                        const Comparison& c) {
    std::printf("\n%s: %s against %s (fastest repetition)\n", c.title, c.system, c.baseline);
    std::printf("%10s %14s %14s %8s   %s\n", "n", "system [ms]", "baseline [ms]", "ratio",
                "growth from the previous n: system, baseline (n)");
    double previousSystem = 0.0, previousBaseline = 0.0;
    int previousN = 0;
    for (int n : sizes) {
        const double system = report.Fastest(c.system, n);
        const double baseline = report.Fastest(c.baseline, n);
        if (system == 0.0 || baseline == 0.0) continue;
        std::printf("%10d %14.3f %14.3f %8.2f", n, system * 1e3, baseline * 1e3, system / baseline);
        if (previousN > 0)
            std::printf("   %6.1fx %6.1fx   (%.0fx)", system / previousSystem,
                        baseline / previousBaseline, static_cast<double>(n) / previousN);
        std::printf("\n");
        previousSystem = system;
        previousBaseline = baseline;
        previousN = n;
    }
}

// The resident size of this process, in bytes.
inline long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// The peak resident size of this process so far (ru_maxrss), in bytes.
inline long PeakResidentBytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss * 1024L;
}

// How much the peak resident memory grows while `phase` runs: ru_maxrss at its end less the
// resident size at its start, in a forked child, so that what the parent holds or once held
// does not count and what the phase leaves behind does not stay. The child first gives free
// heap memory back (so the phase's allocations touch fresh pages) and resets its peak to its
// resident size. -1 when the child could not run or its peak could not be reset.
inline long PhasePeakBytes(const std::function<void()>& phase) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        close(pipeFds[0]);
        malloc_trim(0);
        {
            std::ofstream clear("/proc/self/clear_refs");
            clear << "5"; // the peak becomes the resident size
        }
        const long start = ResidentBytes();
        long grown = -1;
        // A peak above the start that the reset left would count the parent's memory.
        if (PeakResidentBytes() <= start + (1L << 20)) {
            phase();
            grown = PeakResidentBytes() - start;
        }
        const ssize_t written = write(pipeFds[1], &grown, sizeof grown);
        _exit(written == sizeof grown ? 0 : 1);
    }
    close(pipeFds[1]);
    long grown = -1;
    if (read(pipeFds[0], &grown, sizeof grown) != sizeof grown) grown = -1;
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? grown : -1;
}

// "123.4 B" per item, or "n/a" for a failed measurement.
inline std::string PerItem(long bytes, long items) {
    if (bytes < 0 || items <= 0) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f B", static_cast<double>(bytes) / items);
    return text;
}

// The peak of a phase against that of a reference phase (for "(%.2fx the ...)"); 0 when the
// phase's measurement failed or the reference's is not above 0.
inline double MemoryRatio(long bytes, long referenceBytes) {
    return referenceBytes > 0 && bytes >= 0 ? static_cast<double>(bytes) / referenceBytes : 0.0;
}

// The heading of the memory lines, printed before them.
inline void PrintMemoryHeading(const char* item, int n) {
    std::printf("\nPeak resident memory per %s at n = %d (each phase in a forked child, "
                "ru_maxrss less the resident size at its start)\n",
                item, n);
}

// Runs the registered benchmarks with the reporter, each repeated `repetitions` times unless
// the command line says otherwise; false for unknown arguments.
inline bool RunBenchmarks(int argc, char** argv, FastestReporter& reporter, int repetitions) {
    std::string flag = "--benchmark_repetitions=" + std::to_string(repetitions);
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, flag.data()); // a later flag of the caller's wins
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return true;
}

} // namespace bench
