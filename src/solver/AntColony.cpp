#include "UZadacha.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace UZadacha {

namespace {

    constexpr int pheromoneExponent = 2;
    constexpr int visibilityExponent = 3;
    constexpr double evaporation = 0.3;
    constexpr double initialPheromone = 10.0;
    constexpr std::uint64_t iterationsPerTown = 100;
    // The weights of one step are scaled to sum to weightScale and a draw in 0 ... drawMax picks
    // the slice that holds it.
    constexpr double weightScale = 1'000'000.0;
    constexpr std::int32_t drawMax = 999'999;

    // splitmix64: neighbouring bases and iteration numbers give unrelated seeds, and within one
    // run no two iterations share a seed.
    std::uint64_t iterationSeed(std::uint64_t base, std::uint64_t iteration)
    {
        std::uint64_t z = base + (iteration + 1) * 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // `runningTotals` are running sums of non-negative weights; candidate k owns the half-open
    // slice [runningTotals[k-1], runningTotals[k]) once the sum is scaled to weightScale, so a
    // candidate of weight 0 owns nothing. Scaling the draw down instead of every total up keeps
    // a step to one pass. Gives runningTotals.size() when no slice holds the draw.
    std::size_t sliceHolding(std::span<const double> runningTotals, std::int32_t draw)
    {
        if (runningTotals.empty())
            return 0;
        const double target = static_cast<double>(draw) * (runningTotals.back() / weightScale);
        return static_cast<std::size_t>(
            std::upper_bound(runningTotals.begin(), runningTotals.end(), target)
            - runningTotals.begin());
    }

    std::int32_t drawSlice(RandomEngine& random)
    {
        return std::uniform_int_distribution<std::int32_t>(0, drawMax)(random);
    }

    std::size_t drawUniform(std::size_t count, RandomEngine& random)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }

    // Weights that are not positive (negative distances, zero visibility, NaN) own no slice.
    double ownedWeight(double weight) { return weight > 0.0 ? weight : 0.0; }

    // The tour builder of the search. Every off-diagonal pheromone entry stays equal to the
    // others, so tau^alpha is a common factor of all weights of a step and cancels; the weights
    // reduce to eta^beta, computed once per run.
    class ColonyTours {
    public:
        explicit ColonyTours(const TDynamicMasNN& distances)
            : m_townCount(static_cast<std::size_t>(distances.townCount()))
            , m_weights(m_townCount * m_townCount, 0.0)
            , m_unvisited(m_townCount)
            , m_runningTotals(m_townCount)
        {
            for (std::size_t from = 0; from < m_townCount; ++from) {
                const auto row = distances.row(static_cast<int>(from));
                for (std::size_t to = 0; to < m_townCount; ++to) {
                    if (row[to] != 0)
                        m_weights[from * m_townCount + to] = ownedWeight(
                            RealPower(visibilityExponent, 1.0 / static_cast<double>(row[to])));
                }
            }
        }

        // Fills tour[1 ...] from tour[0]. With `uniformChoice` every step weighs all candidates
        // at 0, as it does when the pheromone has vanished, and picks among them uniformly.
        void build(TDynamicMasN& tour, RandomEngine& random, bool uniformChoice)
        {
            // Zero-based towns not yet in the tour, in no particular order: a chosen town is
            // swapped with the last one and dropped.
            std::iota(m_unvisited.begin(), m_unvisited.end(), 0);
            auto current = static_cast<std::size_t>(tour[0] - 1);
            std::size_t remaining = m_townCount - 1;
            m_unvisited[current] = static_cast<std::int32_t>(remaining);
            for (std::size_t step = 1; step < m_townCount; ++step) {
                const double* weightRow = m_weights.data() + current * m_townCount;
                double total = 0.0;
                for (std::size_t k = 0; k < remaining; ++k) {
                    total += weightRow[static_cast<std::size_t>(m_unvisited[k])];
                    m_runningTotals[k] = total;
                }
                const std::int32_t draw = drawSlice(random);
                std::size_t chosen = uniformChoice
                    ? remaining
                    : sliceHolding(std::span(m_runningTotals.data(), remaining), draw);
                if (chosen == remaining)
                    chosen = drawUniform(remaining, random);
                current = static_cast<std::size_t>(m_unvisited[chosen]);
                tour[step] = static_cast<std::int32_t>(current + 1);
                m_unvisited[chosen] = m_unvisited[--remaining];
            }
        }

    private:
        std::size_t m_townCount;
        // Row-major eta^beta per edge, 0 where it is not positive.
        std::vector<double> m_weights;
        std::vector<std::int32_t> m_unvisited;
        std::vector<double> m_runningTotals;
    };

} // namespace

double RealPower(int k, double x)
{
    double power = 1.0;
    for (int i = 0; i < k; ++i)
        power *= x;
    return power;
}

TDynamicMasN RandomStartOrder(int townCount, RandomEngine& random)
{
    const int count = std::max(townCount, 0);
    TDynamicMasN order(static_cast<std::size_t>(count) + 1, 0);
    std::iota(order.begin() + 1, order.end(), 1);
    // Fisher-Yates over S[1 ... n]: every order equally likely.
    for (int last = count; last > 1; --last) {
        const int pick = std::uniform_int_distribution<int>(1, last)(random);
        std::swap(order[static_cast<std::size_t>(pick)], order[static_cast<std::size_t>(last)]);
    }
    return order;
}

void BuildAntTour(TDynamicMasN& tour, const TDynamicMasNNReal& pheromone,
    const TDynamicMasNNReal& visibility, int alpha, int beta, RandomEngine& random)
{
    const std::size_t townCount = tour.size();
    if (townCount <= 1)
        return;
    std::vector<char> visited(townCount, 0);
    std::vector<double> runningTotals(townCount);
    auto current = static_cast<std::size_t>(tour[0] - 1);
    visited[current] = 1;
    for (std::size_t step = 1; step < townCount; ++step) {
        const std::vector<double>& pheromoneRow = pheromone[current];
        const std::vector<double>& visibilityRow = visibility[current];
        double total = 0.0;
        for (std::size_t town = 0; town < townCount; ++town) {
            if (!visited[town])
                total += ownedWeight(
                    RealPower(alpha, pheromoneRow[town]) * RealPower(beta, visibilityRow[town]));
            runningTotals[town] = total;
        }
        std::size_t chosen = sliceHolding(runningTotals, drawSlice(random));
        if (chosen == townCount) {
            std::size_t skip = drawUniform(townCount - step, random);
            chosen = 0;
            while (visited[chosen] || skip-- > 0)
                ++chosen;
        }
        visited[chosen] = 1;
        tour[step] = static_cast<std::int32_t>(chosen + 1);
        current = chosen;
    }
}

SearchResult SolveAntColony(
    const TDynamicMasNN& distances, SearchProgress& progress, const AntColonyOptions& options)
{
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);

    SearchResult result;
    result.bestTour.resize(static_cast<std::size_t>(townCount));
    std::iota(result.bestTour.begin(), result.bestTour.end(), 1);
    result.bestLength = TourLength(result.bestTour, distances);

    ColonyTours tours(distances);
    TDynamicMasN tour(static_cast<std::size_t>(townCount));
    std::vector<TourLengthValue> antLengths(static_cast<std::size_t>(townCount));
    // The value of every off-diagonal pheromone entry; the diagonal is never weighed.
    double pheromone = initialPheromone;

    const std::uint64_t iterations = iterationsPerTown * static_cast<std::uint64_t>(townCount);
    progress.begin(iterations);
    for (std::uint64_t iteration = 0; iteration < iterations; ++iteration) {
        RandomEngine random(iterationSeed(options.seed ? *options.seed : ClockSeed(), iteration));
        const TDynamicMasN startOrder = RandomStartOrder(townCount, random);
        // tau^alpha cancels only while it is non-zero; at 0 every weight is 0.
        const bool pheromoneVanished = RealPower(pheromoneExponent, pheromone) == 0.0;
        for (std::size_t ant = 0; ant < antLengths.size(); ++ant) {
            tour[0] = startOrder[ant + 1];
            tours.build(tour, random, pheromoneVanished);
            const TourLengthValue length = TourLength(tour, distances);
            antLengths[ant] = length;
            if (length < result.bestLength) {
                result.bestLength = length;
                result.bestTour = tour;
            }
        }
        // A tour of length 0 or less would divide by zero or turn the deposit round; it adds
        // nothing.
        double deposit = 0.0;
        for (const TourLengthValue length : antLengths) {
            if (length > 0)
                deposit += static_cast<double>(result.bestLength) / static_cast<double>(length);
        }
        pheromone = (1.0 - evaporation) * pheromone + deposit;
        if (!progress.advance(iteration + 1)) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

SearchResult SolveAntColony(
    const DistanceGrid& grid, SearchProgress& progress, const AntColonyOptions& options)
{
    if (grid.townCount() < 2)
        throw TooFewTownsError(grid.townCount());
    return SolveAntColony(ReadDistanceMatrix(grid), progress, options);
}

} // namespace UZadacha
