/*
 * Times SolveAntColony against the literal form below on seeded random tables of 10, 30 and 60
 * towns, and times one full default run at 40 towns. Both compared forms get an IterationBudget,
 * whose advance answers false once 20 iterations are reported. countIterations turns the
 * benchmark's pass count into a time per colony iteration. Each table is built before its timing
 * loop, so only solving is timed.
 */
#include "solver/UZadacha.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using UZadacha::RandomEngine;
using UZadacha::RealPower;
using UZadacha::TDynamicMasN;
using UZadacha::TDynamicMasNN;
using UZadacha::TDynamicMasNNReal;
using UZadacha::TourLengthValue;

// The ant colony as first written, kept as the yardstick for SolveAntColony: full pheromone and
// visibility matrices, and every step evaluates each candidate's power product twice, once for
// the sum and once for its weight. Slices follow the whole-route rule of the search.
namespace literal {

    // Fills tour[1..n-1] by roulette choice, starting from the town in tour[0]. Towns are 1-based
    // and the matrices 0-based, hence the minus ones. visited and weights have n+1 slots so that a
    // town indexes them directly, and weights[0] is the zero base of the running sums.
    void buildAntTour(TDynamicMasN& tour, const TDynamicMasNNReal& pheromone,
        const TDynamicMasNNReal& visibility, int alpha, int beta, RandomEngine& random)
    {
        const int townCount = static_cast<int>(tour.size());
        std::vector<bool> visited(tour.size() + 1, false);
        std::vector<double> weights(tour.size() + 1, 0.0);
        int current = tour[0];
        visited[static_cast<std::size_t>(current)] = true;
        // Captures current by reference, so each step weighs the edges leaving the town chosen
        // last.
        const auto product = [&](int town) {
            return RealPower(alpha, pheromone[current - 1][town - 1])
                * RealPower(beta, visibility[current - 1][town - 1]);
        };
        for (int step = 1; step < townCount; ++step) {
            double sum = 0.0;
            for (int town = 1; town <= townCount; ++town) {
                if (visited[town])
                    continue;
                const double weight = product(town);
                if (weight > 0.0)
                    sum += weight;
            }
            // If no unvisited town has a positive product, 1 keeps the division defined. Every
            // weight is then 0, and the fallback below picks the town.
            if (sum == 0.0)
                sum = 1.0;
            for (int town = 1; town <= townCount; ++town) {
                const double weight = visited[town] ? 0.0 : product(town);
                // Shares are scaled to a million to match the integer draw. For example, shares
                // 0.25 and 0.75 give running sums of 250 000 and 1 000 000, and a draw of 300 000
                // picks the second town. A visited town gets an empty interval, so it is never
                // picked.
                weights[town] = (weight > 0.0 ? weight / sum : 0.0) * 1'000'000.0;
            }
            const int draw = std::uniform_int_distribution<int>(0, 999'999)(random);
            double accumulator = 0.0;
            weights[0] = accumulator;
            for (int town = 1; town <= townCount; ++town) {
                accumulator += weights[town];
                weights[town] = accumulator;
            }
            int chosen = 0;
            for (int j = 0; j < townCount && chosen == 0; ++j) {
                if (weights[j] <= draw && draw < weights[j + 1])
                    chosen = j + 1;
            }
            // Reached when the draw lies at or past the last running sum, which rounding can leave
            // below a million, or when every weight is 0. At step s, s towns are visited, so skip
            // counts off one of the other n - s uniformly.
            if (chosen == 0) {
                int skip = std::uniform_int_distribution<int>(0, townCount - step - 1)(random);
                for (int town = 1; town <= townCount && chosen == 0; ++town) {
                    if (!visited[town] && skip-- == 0)
                        chosen = town;
                }
            }
            tour[step] = chosen;
            visited[chosen] = true;
            current = chosen;
        }
    }

    UZadacha::SearchResult solveAntColony(
        const TDynamicMasNN& distances, UZadacha::SearchProgress& progress, std::uint64_t seed)
    {
        // The identity tour 1..n sets the first best length, so a tour is returned even if no ant
        // beats it.
        const int townCount = distances.townCount();
        const auto size = static_cast<std::size_t>(townCount);
        TDynamicMasN tour(size);
        for (int town = 1; town <= townCount; ++town)
            tour[static_cast<std::size_t>(town - 1)] = town;
        UZadacha::SearchResult result;
        result.bestLength = UZadacha::TourLength(tour, distances);
        result.bestTour = tour;

        // Pairs at distance 0 keep visibility 0 instead of dividing by zero.
        TDynamicMasNNReal visibility(size, std::vector<double>(size, 0.0));
        for (int i = 0; i < townCount; ++i)
            for (int j = 0; j < townCount; ++j)
                if (distances.at(i, j) != 0)
                    visibility[i][j] = 1.0 / distances.at(i, j);
        std::vector<TourLengthValue> antLengths(size + 1);
        const std::uint64_t iterations = 100 * static_cast<std::uint64_t>(townCount);
        progress.begin(iterations);
        TDynamicMasNNReal pheromone(size, std::vector<double>(size, 10.0));

        for (std::uint64_t iteration = 0; iteration < iterations; ++iteration) {
            // A fresh engine per iteration, seeded only from seed and the iteration number, gives
            // iteration k the same random stream whatever came before it.
            RandomEngine random(seed + iteration * 0x9E3779B97F4A7C15ULL);
            // Read at indices 1 to n, one start town per ant.
            const TDynamicMasN startOrder = UZadacha::RandomStartOrder(townCount, random);
            for (std::size_t ant = 1; ant <= size; ++ant) {
                tour[0] = startOrder[ant];
                buildAntTour(tour, pheromone, visibility, 2, 3, random);
                antLengths[ant] = UZadacha::TourLength(tour, distances);
                if (antLengths[ant] < result.bestLength) {
                    result.bestLength = antLengths[ant];
                    result.bestTour = tour;
                }
            }
            // One scalar for the whole colony: the sum of best/length over the ants, added to
            // every off-diagonal entry after 0.7 of it is kept. For example, best 100 with ant
            // lengths 100 and 200 gives 1.5, so an entry of 10 becomes 8.5.
            double deposit = 0.0;
            for (std::size_t ant = 1; ant <= size; ++ant)
                if (antLengths[ant] > 0)
                    deposit += static_cast<double>(result.bestLength)
                        / static_cast<double>(antLengths[ant]);
            for (std::size_t i = 0; i < size; ++i)
                for (std::size_t j = 0; j < size; ++j)
                    if (i != j)
                        pheromone[i][j] = 0.7 * pheromone[i][j] + deposit;
            // A false answer marks the result stopped and keeps the best tour found so far.
            if (!progress.advance(iteration + 1)) {
                result.stopped = true;
                break;
            }
        }
        return result;
    }

} // namespace literal

// A full run takes 100 n iterations; both forms are timed over the same few so that the slow
// one stays measurable at 60 towns.
constexpr std::uint64_t iterationsPerRun = 20;
constexpr std::uint64_t benchSeed = 7;

class IterationBudget : public UZadacha::SearchProgress {
public:
    bool advance(std::uint64_t stepsDone) override { return stepsDone < iterationsPerRun; }
};

void countIterations(benchmark::State& state)
{
    // The count is 20 colony iterations per benchmark pass. kIsRate divides it by the elapsed time
    // and kInvert turns that over, giving the time per colony iteration.
    state.counters["ns_per_iteration"]
        = benchmark::Counter(static_cast<double>(iterationsPerRun * state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void antColony(benchmark::State& state)
{
    const TDynamicMasNN distances
        = UZadacha::RandomDistanceTable(static_cast<int>(state.range(0)), 42);
    UZadacha::AntColonyOptions options;
    options.seed = benchSeed;
    for (auto _ : state) {
        // A new budget each pass, so every timed run starts its count from zero.
        IterationBudget budget;
        benchmark::DoNotOptimize(UZadacha::SolveAntColony(distances, budget, options));
    }
    countIterations(state);
}
BENCHMARK(antColony)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

void antColonyLiteral(benchmark::State& state)
{
    const TDynamicMasNN distances
        = UZadacha::RandomDistanceTable(static_cast<int>(state.range(0)), 42);
    for (auto _ : state) {
        IterationBudget budget;
        benchmark::DoNotOptimize(literal::solveAntColony(distances, budget, benchSeed));
    }
    countIterations(state);
}
BENCHMARK(antColonyLiteral)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);

// One whole run as the user starts it, 100 n iterations.
void antColonyFullRun(benchmark::State& state)
{
    const TDynamicMasNN distances
        = UZadacha::RandomDistanceTable(static_cast<int>(state.range(0)), 42);
    // Default options and the base SearchProgress instead of a budget.
    UZadacha::SearchProgress progress;
    for (auto _ : state)
        benchmark::DoNotOptimize(UZadacha::SolveAntColony(distances, progress));
}
BENCHMARK(antColonyFullRun)->Arg(40)->Unit(benchmark::kMillisecond);

} // namespace
