// Times of the heuristics on uniform random points in the plane (EUC_2D rounding); the gaps are
// in heuristics_quality.

#include "solver/UZadacha.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

namespace {

using UZadacha::SearchProgress;
using UZadacha::SearchResult;
using UZadacha::TDynamicMasNN;

// One table per size, kept for the whole run: a 10 000-town table takes 400 MB and a second to
// fill.
const TDynamicMasNN& planeTable(int townCount)
{
    // The cache is static, so a table built for one benchmark is reused by every later one of the
    // same size. A std::map never moves its elements on insertion, so returned references stay
    // valid.
    static std::map<int, TDynamicMasNN> tables;
    auto found = tables.find(townCount);
    if (found != tables.end())
        return found->second;
    // The generator is seeded with the town count, so a given size always gets the same points.
    std::mt19937_64 random(static_cast<std::uint64_t>(townCount));
    std::uniform_real_distribution<double> coordinate(0, 1'000'000);
    std::vector<std::pair<double, double>> points(static_cast<std::size_t>(townCount));
    for (auto& [x, y] : points) {
        // Coordinates are floored to whole numbers like TSPLIB EUC_2D coordinates, and distances
        // are then rounded.
        x = std::floor(coordinate(random));
        y = std::floor(coordinate(random));
    }
    TDynamicMasNN distances(townCount);
    for (int from = 0; from < townCount; ++from)
        for (int to = 0; to < townCount; ++to) {
            const auto& a = points[static_cast<std::size_t>(from)];
            const auto& b = points[static_cast<std::size_t>(to)];
            distances.at(from, to) = static_cast<std::int32_t>(
                std::lround(std::hypot(a.first - b.first, a.second - b.second)));
        }
    return tables.emplace(townCount, std::move(distances)).first->second;
}

// Any solver with this signature can be timed. Only bestLength is kept, so the whole run cannot be
// optimised away.
template <SearchResult (*solve)(const TDynamicMasNN&, SearchProgress&)>
void BM_Heuristic(benchmark::State& state)
{
    const TDynamicMasNN& distances = planeTable(static_cast<int>(state.range(0)));
    SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(solve(distances, progress).bestLength);
}

void BM_IteratedLinKernighan(benchmark::State& state)
{
    const TDynamicMasNN& distances = planeTable(static_cast<int>(state.range(0)));
    SearchProgress progress;
    UZadacha::IteratedLinKernighanOptions options;
    // A fixed seed makes every iteration repeat the same search.
    options.seed = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            UZadacha::SolveIteratedLinKernighan(distances, progress, options).bestLength);
}

constexpr auto ms = benchmark::kMillisecond;

BENCHMARK(BM_Heuristic<UZadacha::SolveNearestNeighbour>)->Arg(1000)->Arg(10000)->Unit(ms);
BENCHMARK(BM_Heuristic<UZadacha::SolveGreedy>)->Arg(1000)->Arg(10000)->Unit(ms);
BENCHMARK(BM_Heuristic<UZadacha::SolveFarthestInsertion>)->Arg(1000)->Arg(10000)->Unit(ms);
BENCHMARK(BM_Heuristic<UZadacha::SolveTwoOpt>)->Arg(1000)->Arg(10000)->Unit(ms);
BENCHMARK(BM_Heuristic<UZadacha::SolveOrOpt>)->Arg(1000)->Arg(10000)->Unit(ms);
BENCHMARK(BM_Heuristic<UZadacha::SolveLinKernighan>)->Arg(1000)->Arg(10000)->Unit(ms);
// Iterated Lin–Kernighan is timed on the 1000-town table only.
BENCHMARK(BM_IteratedLinKernighan)->Arg(1000)->Unit(ms);

} // namespace
