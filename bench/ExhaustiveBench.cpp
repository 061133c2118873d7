#include "UZadacha.h"

#include <benchmark/benchmark.h>

namespace {

void exhaustiveSearch(benchmark::State& state)
{
    const int townCount = static_cast<int>(state.range(0));
    const UZadacha::TDynamicMasNN distances = UZadacha::RandomDistanceTable(townCount, 42);
    UZadacha::SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(UZadacha::SolveExhaustive(distances, progress));
    state.counters["ns_per_tour"] = benchmark::Counter(
        static_cast<double>(UZadacha::TourCount(townCount)) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(exhaustiveSearch)->DenseRange(10, 12)->Unit(benchmark::kMillisecond);

} // namespace
