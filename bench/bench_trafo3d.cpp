// OvTrafo3d::Calc against Eigen::umeyama on the same identical points (10, 1,000 and 100,000
// pairs of a random similarity transformation with a little noise). After the usual report it
// prints, for each size, the time of both, their ratio and how the time grows with the number
// of points. Calc pairs the points by number through an ordered index, so it grows as
// n log n; umeyama gets its points as ready matrices in pairing order and grows as n.
#include "ovpointlist.h"
#include "ovtrafo3d.h"

#include <Eigen/Geometry>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const int kSizes[] = {10, 1000, 100000};

// Source and reference of n identical points, as point lists and as Eigen matrices in the
// order in which Calc pairs them.
struct PointSets {
    explicit PointSets(int n) : from(3, n), to(3, n) {
        std::mt19937_64 random(4711 + n);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        const Eigen::Matrix3d rotation =
            Eigen::Quaterniond(0.3, -0.5, 0.2, 0.8).normalized().toRotationMatrix();
        const Eigen::Vector3d shift(5e6, 3e6, 250.0);
        // The source list holds the numbers in a shuffled order, the reference list ascending.
        std::vector<unsigned> numbers(n);
        std::iota(numbers.begin(), numbers.end(), 1u);
        std::shuffle(numbers.begin(), numbers.end(), random);
        std::vector<Eigen::Vector3d> targets(n + 1);
        for (int k = 0; k < n; ++k) {
            const Eigen::Vector3d x(500 * u(random), 500 * u(random), 50 * u(random));
            const Eigen::Vector3d y = 1.25 * rotation * x + shift +
                                      0.001 * Eigen::Vector3d(u(random), u(random), u(random));
            from.col(k) = x;
            to.col(k) = y;
            targets[numbers[k]] = y;
            source.AddTail(new OvPoint(numbers[k], x.x(), x.y(), x.z(), 7));
        }
        for (int number = 1; number <= n; ++number) {
            const Eigen::Vector3d& y = targets[number];
            reference.AddTail(new OvPoint(number, y.x(), y.y(), y.z(), 7));
        }
    }

    OvPointList reference, source;
    Eigen::Matrix3Xd from, to;
};

const PointSets& Sets(int n) {
    static std::map<int, std::unique_ptr<PointSets>> cache;
    std::unique_ptr<PointSets>& sets = cache[n];
    if (!sets) sets = std::make_unique<PointSets>(n);
    return *sets;
}

void BM_OvTrafo3dCalc(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PointSets& sets = Sets(n);
    OvPointList* reference = const_cast<OvPointList*>(&sets.reference); // only read by Calc
    OvPointList* source = const_cast<OvPointList*>(&sets.source);
    for (auto _ : state) {
        OvTrafo3d trafo;
        if (!trafo.Calc(reference, source, 3, false)) {
            state.SkipWithError("the fit failed");
            break;
        }
        benchmark::DoNotOptimize(trafo.s);
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_EigenUmeyama(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const PointSets& sets = Sets(n);
    for (auto _ : state) {
        Eigen::Matrix4d transformation = Eigen::umeyama(sets.from, sets.to, true);
        benchmark::DoNotOptimize(transformation.data());
    }
    state.SetComplexityN(n);
    state.SetItemsProcessed(state.iterations() * n);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OvTrafo3dCalc)->Apply(Sizes)->Complexity(benchmark::oNLogN);
BENCHMARK(BM_EigenUmeyama)->Apply(Sizes)->Complexity(benchmark::oN);

// The console report (coloured only on a terminal), plus the fastest time per iteration of
// every benchmark and size.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const int n = std::stoi(run.run_name.args);
            double& best = fastest[run.run_name.function_name][n];
            if (best == 0.0 || seconds < best) best = seconds;
        }
    }

    void PrintRatios() const {
        const auto calc = fastest.find("BM_OvTrafo3dCalc");
        const auto eigen = fastest.find("BM_EigenUmeyama");
        if (calc == fastest.end() || eigen == fastest.end()) return;
        std::printf("\nOvTrafo3d::Calc against Eigen::umeyama (fastest repetition)\n");
        std::printf("%9s %13s %13s %7s %11s %11s   %s\n", "n", "Calc [us]", "umeyama [us]", "ratio",
                    "Calc ns/pt", "Eigen ns/pt",
                    "growth from the previous n: Calc, umeyama (n log n, n)");
        double previousCalc = 0.0, previousEigen = 0.0;
        int previousN = 0;
        for (int n : kSizes) {
            const auto c = calc->second.find(n);
            const auto e = eigen->second.find(n);
            if (c == calc->second.end() || e == eigen->second.end()) continue;
            std::printf("%9d %13.3f %13.3f %7.2f %11.2f %11.2f", n, c->second * 1e6,
                        e->second * 1e6, c->second / e->second, c->second * 1e9 / n,
                        e->second * 1e9 / n);
            if (previousN > 0) {
                const double ratio = static_cast<double>(n) / previousN;
                const double nLogN = ratio * std::log(n) / std::log(previousN);
                std::printf("   %6.0fx %6.0fx   (%.0fx, %.0fx)", c->second / previousCalc,
                            e->second / previousEigen, nLogN, ratio);
            }
            std::printf("\n");
            previousCalc = c->second;
            previousEigen = e->second;
            previousN = n;
        }
    }

private:
    std::map<std::string, std::map<int, double>> fastest;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
