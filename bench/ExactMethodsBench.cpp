#include "solver/UZadacha.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Wall time throughout: the dynamic programme and the exhaustive search run on two threads.

void heldKarp(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    UZadacha::SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(UZadacha::SolveHeldKarp(distances, progress));
    state.counters["table_MB"]
        = static_cast<double>(UZadacha::HeldKarpMemoryBytes(distances)) / 1e6;
}
BENCHMARK(heldKarp)->DenseRange(16, 24, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// Branch and bound's time depends on the table far more than on its size, so one run solves
// the random tables of ten seeds and gives the median and the worst of them. It runs on one
// thread, so its processor time is measured: on a busy machine that stays near the work done.
void branchBoundTenSeeds(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    std::vector<double> milliseconds;
    UZadacha::SearchProgress progress;
    for (auto _ : state) {
        milliseconds.clear();
        for (std::uint64_t seed = 1; seed <= 10; ++seed) {
            const UZadacha::TDynamicMasNN distances
                = UZadacha::RandomDistanceTable(townCount, seed);
            const std::clock_t start = std::clock();
            benchmark::DoNotOptimize(UZadacha::SolveBranchBound(distances, progress));
            milliseconds.push_back(
                1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
        }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["median_cpu_ms"] = (milliseconds[4] + milliseconds[5]) / 2;
    state.counters["worst_cpu_ms"] = milliseconds.back();
}
BENCHMARK(branchBoundTenSeeds)
    ->Arg(15)
    ->Arg(20)
    ->Arg(25)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// All three on the same tables where the exhaustive search still finishes.
template <UZadacha::SearchResult (*Solve)(
    const UZadacha::TDynamicMasNN&, UZadacha::SearchProgress&)>
void onSmallTables(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    UZadacha::SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(Solve(distances, progress));
}

UZadacha::SearchResult solveExhaustive(
    const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    return UZadacha::SolveExhaustive(distances, progress);
}

UZadacha::SearchResult solveHeldKarp(
    const UZadacha::TDynamicMasNN& distances, UZadacha::SearchProgress& progress)
{
    return UZadacha::SolveHeldKarp(distances, progress);
}

BENCHMARK(onSmallTables<solveExhaustive>)
    ->Name("smallExhaustive")
    ->DenseRange(12, 14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(onSmallTables<UZadacha::SolveBranchBound>)
    ->Name("smallBranchBound")
    ->DenseRange(12, 14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(onSmallTables<solveHeldKarp>)
    ->Name("smallHeldKarp")
    ->DenseRange(12, 14)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
