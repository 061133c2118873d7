#include "solver/UZadacha.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <numeric>

namespace {

// The search as first written down: step to the lexicographic successor with NextPermutation and
// re-sum all n edges of every tour, keeping the first strictly shortest. The yardstick for the
// fast search on the same table.
UZadacha::SearchResult literalExhaustive(const UZadacha::TDynamicMasNN& distances)
{
    UZadacha::TDynamicMasN tour(static_cast<std::size_t>(distances.townCount()));
    std::iota(tour.begin(), tour.end(), 1);
    UZadacha::SearchResult result;
    result.bestTour = tour;
    result.bestLength = UZadacha::TourLength(tour, distances);
    do {
        const UZadacha::TourLengthValue length = UZadacha::TourLength(tour, distances);
        if (length < result.bestLength) {
            result.bestLength = length;
            result.bestTour = tour;
        }
    } while (UZadacha::NextPermutation(tour));
    return result;
}

// Seconds per tour; the console prints it with a unit prefix (ps, ns).
void setTimePerTour(benchmark::State& state, int townCount)
{
    state.counters["time_per_tour"]
        = benchmark::Counter(static_cast<double>(UZadacha::TourCount(townCount))
                * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void exhaustiveFast(benchmark::State& state, UZadacha::ExhaustivePath path, bool wideLengths)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    UZadacha::ExhaustiveOptions options;
    options.path = path;
    options.forceWideLengths = wideLengths;
    if (path == UZadacha::ExhaustivePath::Avx2 && !UZadacha::ExhaustiveAvx2Available()) {
        state.SkipWithError("this processor has no AVX2");
        return;
    }
    UZadacha::SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(UZadacha::SolveExhaustive(distances, progress, options));
    setTimePerTour(state, townCount);
}
// Wall time: the search runs on two threads.
BENCHMARK_CAPTURE(exhaustiveFast, scalar_32bit, UZadacha::ExhaustivePath::Scalar, false)
    ->DenseRange(12, 15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(exhaustiveFast, avx2_32bit, UZadacha::ExhaustivePath::Avx2, false)
    ->DenseRange(12, 15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(exhaustiveFast, scalar_64bit, UZadacha::ExhaustivePath::Scalar, true)
    ->DenseRange(12, 15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(exhaustiveFast, avx2_64bit, UZadacha::ExhaustivePath::Avx2, true)
    ->DenseRange(12, 15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One whole run as the window makes it, beside the time the estimate gave beforehand (from the
// calibration alone: nothing is noted in this process).
void exhaustiveWholeRun(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    const double estimated = UZadacha::EstimateExhaustiveSeconds(townCount);
    UZadacha::SearchProgress progress;
    double seconds = 0;
    const std::clock_t processorStart = std::clock();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(UZadacha::SolveExhaustive(distances, progress));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    seconds /= iterations;
    // Both threads' processor time: twice the wall time when both cores were the run's alone.
    state.counters["cpu_s"]
        = static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC / iterations;
    state.counters["estimated_s"] = estimated;
    state.counters["estimate_ratio"] = estimated / seconds;
    setTimePerTour(state, townCount);
}
BENCHMARK(exhaustiveWholeRun)
    ->DenseRange(13, 16)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void exhaustiveLiteral(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(literalExhaustive(distances));
    setTimePerTour(state, townCount);
}
BENCHMARK(exhaustiveLiteral)->DenseRange(12, 13)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
