#include "UZadacha.h"

#include <benchmark/benchmark.h>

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

void exhaustiveFast(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    UZadacha::SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(UZadacha::SolveExhaustive(distances, progress));
    setTimePerTour(state, townCount);
}
// Wall time: the search runs on two threads.
BENCHMARK(exhaustiveFast)->DenseRange(10, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

void exhaustiveLiteral(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    for (auto _ : state)
        benchmark::DoNotOptimize(literalExhaustive(distances));
    setTimePerTour(state, townCount);
}
BENCHMARK(exhaustiveLiteral)->DenseRange(10, 12)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
