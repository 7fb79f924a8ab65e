// OvTrafo3d::Calc on 1,000, 10,000 and 100,000 identical points (a random similarity
// transformation with a little noise; the source list holds the numbers shuffled, the reference
// list ascending), beside two baselines on the same two lists:
//
//   BM_OvTrafo3dCalc      Calc(reference, source, 3, false): pairing by number, centres, the
//                         fit with scale.
//   BM_PairingAndUmeyama  the same work done plainly: the reference list's points in a
//                         std::unordered_map by number (the first point of a number kept), the
//                         source list walked and its pairs copied into two 3 x n Eigen
//                         matrices, then Eigen::umeyama with scale.
//   BM_UmeyamaAlone       Eigen::umeyama with scale on those matrices made beforehand (less
//                         work than Calc does: no lists, no pairing).
//
// Before any timing each of them runs once at the largest size, so that the allocator's adaptive
// thresholds (when it maps large blocks and gives freed memory back) are those a long-running
// process reaches, the same for every benchmark whatever order they run in.
//
// After the report it prints the peak resident memory per point of each at the largest size
// and, as its last lines, the ratios of Calc to both baselines at each size with their growth.
#include "benchsupport.h"
#include "ovpointlist.h"
#include "ovtrafo3d.h"

#include <Eigen/Geometry>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

const std::vector<int> kSizes = {1000, 10000, 100000};

// Source and reference of n identical points, as point lists and as Eigen matrices in the
// order in which the source list pairs them.
struct PointSets {
    explicit PointSets(int n) : from(3, n), to(3, n) {
        std::mt19937_64 random(4711 + n);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        const Eigen::Matrix3d rotation =
            Eigen::Quaterniond(0.3, -0.5, 0.2, 0.8).normalized().toRotationMatrix();
        const Eigen::Vector3d shift(5e6, 3e6, 250.0);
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

bool Calc(PointSets& sets, OvTrafo3d& trafo) {
    return trafo.Calc(&sets.reference, &sets.source, 3, false);
}

// The plain pairing by number and Umeyama's fit, as the comment at the top says.
Eigen::Matrix4d PairingAndUmeyama(const OvPointList& reference, const OvPointList& source) {
    std::unordered_map<unsigned, const OvPoint*> byNumber;
    byNumber.reserve(static_cast<size_t>(reference.Count()));
    for (const OvPoint* r = reference.First(); r; r = reference.Next(r))
        byNumber.emplace(r->GetNumber(), r);
    Eigen::Matrix3Xd from(3, source.Count()), to(3, source.Count());
    Eigen::Index n = 0;
    for (const OvPoint* p = source.First(); p; p = source.Next(p)) {
        const auto partner = byNumber.find(p->GetNumber());
        if (partner == byNumber.end()) continue;
        const OvPoint* r = partner->second;
        from.col(n) << p->GetX(), p->GetY(), p->GetZ();
        to.col(n) << r->GetX(), r->GetY(), r->GetZ();
        ++n;
    }
    return Eigen::umeyama(from.leftCols(n), to.leftCols(n), true);
}

// Calc's transformation as a 4 x 4 matrix, to check that both do the same fit.
Eigen::Matrix4d MatrixOf(const OvTrafo3d& trafo) {
    OvMatrix m(4, 4);
    trafo.GetMatrix4x4(m);
    Eigen::Matrix4d result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            result(i, j) = m[i + 1][j + 1];
    }
    return result;
}

void BM_OvTrafo3dCalc(benchmark::State& state) {
    PointSets& sets = bench::Cached<PointSets>(bench::Size(state));
    OvTrafo3d check;
    if (!Calc(sets, check) ||
        !MatrixOf(check).isApprox(PairingAndUmeyama(sets.reference, sets.source), 1e-9)) {
        state.SkipWithError("Calc and Umeyama do not agree");
        return;
    }
    for (auto _ : state) {
        OvTrafo3d trafo;
        benchmark::DoNotOptimize(Calc(sets, trafo));
        benchmark::DoNotOptimize(trafo.s);
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_PairingAndUmeyama(benchmark::State& state) {
    const PointSets& sets = bench::Cached<PointSets>(bench::Size(state));
    for (auto _ : state) {
        Eigen::Matrix4d transformation = PairingAndUmeyama(sets.reference, sets.source);
        benchmark::DoNotOptimize(transformation.data());
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void BM_UmeyamaAlone(benchmark::State& state) {
    const PointSets& sets = bench::Cached<PointSets>(bench::Size(state));
    for (auto _ : state) {
        Eigen::Matrix4d transformation = Eigen::umeyama(sets.from, sets.to, true);
        benchmark::DoNotOptimize(transformation.data());
    }
    state.SetItemsProcessed(state.iterations() * bench::Size(state));
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_OvTrafo3dCalc)->Apply(Sizes);
BENCHMARK(BM_PairingAndUmeyama)->Apply(Sizes);
BENCHMARK(BM_UmeyamaAlone)->Apply(Sizes);

void WarmUp() {
    PointSets& sets = bench::Cached<PointSets>(kSizes.back());
    OvTrafo3d trafo;
    benchmark::DoNotOptimize(Calc(sets, trafo));
    Eigen::Matrix4d m = PairingAndUmeyama(sets.reference, sets.source);
    m += Eigen::umeyama(sets.from, sets.to, true);
    benchmark::DoNotOptimize(m.data());
}

void PrintMemory() {
    const int n = kSizes.back();
    PointSets& sets = bench::Cached<PointSets>(n);
    const long calc = bench::PhasePeakBytes([&] {
        OvTrafo3d trafo;
        benchmark::DoNotOptimize(Calc(sets, trafo));
    });
    const long pairing = bench::PhasePeakBytes([&] {
        Eigen::Matrix4d m = PairingAndUmeyama(sets.reference, sets.source);
        benchmark::DoNotOptimize(m.data());
    });
    const long umeyama = bench::PhasePeakBytes([&] {
        Eigen::Matrix4d m = Eigen::umeyama(sets.from, sets.to, true);
        benchmark::DoNotOptimize(m.data());
    });
    bench::PrintMemoryHeading("point", n);
    std::printf("  Calc %s, pairing + umeyama %s, umeyama alone %s\n",
                bench::PerItem(calc, n).c_str(), bench::PerItem(pairing, n).c_str(),
                bench::PerItem(umeyama, n).c_str());
}

} // namespace

int main(int argc, char** argv) {
    WarmUp();
    bench::FastestReporter reporter;
    if (!bench::RunBenchmarks(argc, argv, reporter, 5)) return 1;
    PrintMemory();
    bench::PrintRatios(reporter, kSizes, {"3D fit", "BM_OvTrafo3dCalc", "BM_PairingAndUmeyama"});
    bench::PrintRatios(reporter, kSizes, {"3D fit", "BM_OvTrafo3dCalc", "BM_UmeyamaAlone"});
    benchmark::Shutdown();
    return 0;
}
