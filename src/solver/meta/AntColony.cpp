#include "AntColony.h"

#include "core/CellText.h"
#include "core/SolverErrors.h"
#include "solver/common/SearchThreads.h"
#include "solver/common/WorkCrew.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

namespace UZadacha {

InvalidAntOptionError::InvalidAntOptionError(Option option)
    : SolverError("ant colony option out of range")
    , m_option(option)
{
}

namespace {

    // The weights of one step are scaled to sum to weightScale and a draw in 0 ... drawMax picks
    // the slice that holds it.
    constexpr double weightScale = 1'000'000.0;
    constexpr std::int32_t drawMax = 999'999;
    // Integral exponents up to this are multiplied out, as the program always did for 2 and 3;
    // the rest go through std::pow.
    constexpr double largestMultipliedExponent = 16;

    // MAX-MIN Ant System choices (Stuetzle and Hoos 2000). tau_min from the paper's formula with
    // p_best = 0.05, the chance that a converged ant builds the best tour again.
    constexpr double bestTourChance = 0.05;
    // The iteration-best ant lays the trail, the best-so-far ant every bestSoFarPeriod-th
    // iteration.
    constexpr std::uint64_t bestSoFarPeriod = 5;
    // Iterations without a shorter best-so-far before the trails are reset to tau_max.
    constexpr std::uint64_t stagnationLimit = 100;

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

    template <typename Random> std::int32_t drawSlice(Random& random)
    {
        return std::uniform_int_distribution<std::int32_t>(0, drawMax)(random);
    }

    template <typename Random> std::size_t drawUniform(std::size_t count, Random& random)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }

    // Weights that are not positive (negative distances, zero visibility, NaN) own no slice.
    double ownedWeight(double weight) { return weight > 0.0 ? weight : 0.0; }

    // Weights too small for any draw to land in also count as 0, which keeps subnormal numbers
    // out of the sums as unused trails fade.
    double drawableWeight(double weight)
    {
        return weight >= std::numeric_limits<double>::min() ? weight : 0.0;
    }

    double power(double x, double exponent)
    {
        if (exponent == std::floor(exponent) && exponent <= largestMultipliedExponent)
            return RealPower(static_cast<int>(exponent), x);
        return std::pow(x, exponent);
    }

    std::size_t sizeOf(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

    // Row-major eta^beta per edge with the given sign, 0 where that is not positive.
    std::vector<double> visibilityWeights(const TDynamicMasNN& distances, double beta, double sign)
    {
        const std::size_t townCount = sizeOf(distances.townCount());
        std::vector<double> weights(townCount * townCount, 0.0);
        for (std::size_t from = 0; from < townCount; ++from) {
            const auto row = distances.row(static_cast<int>(from));
            for (std::size_t to = 0; to < townCount; ++to) {
                if (row[to] != 0)
                    weights[from * townCount + to]
                        = ownedWeight(sign * power(1.0 / static_cast<double>(row[to]), beta));
            }
        }
        return weights;
    }

    // The one step of every ant, whatever the rule: from where the ant stands, each unvisited
    // town owns a slice in proportion to its weight, and a draw picks one.
    class AntWalk {
    public:
        explicit AntWalk(std::size_t townCount)
            : m_townCount(townCount)
            , m_unvisited(townCount)
            , m_runningTotals(townCount)
        {
        }

        // Fills tour[1 ...] from tour[0] with the row-major `weights`. With `uniformChoice`
        // every step weighs all candidates at 0, as it does when the pheromone has vanished,
        // and picks among them uniformly.
        template <typename Random>
        void build(std::span<std::int32_t> tour, std::span<const double> weights, Random& random,
            bool uniformChoice)
        {
            // Zero-based towns not yet in the tour, in no particular order: a chosen town is
            // swapped with the last one and dropped.
            std::iota(m_unvisited.begin(), m_unvisited.end(), 0);
            auto current = static_cast<std::size_t>(tour[0] - 1);
            std::size_t remaining = m_townCount - 1;
            m_unvisited[current] = static_cast<std::int32_t>(remaining);
            for (std::size_t step = 1; step < m_townCount; ++step) {
                const double* weightRow = weights.data() + current * m_townCount;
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
        std::vector<std::int32_t> m_unvisited;
        std::vector<double> m_runningTotals;
    };

    // The tours of one iteration's ants, row by row, and their lengths.
    struct IterationAnts {
        std::size_t townCount;
        std::vector<std::int32_t> tours;
        std::vector<TourLengthValue> lengths;
        std::size_t best = 0;

        std::span<std::int32_t> tour(std::size_t ant)
        {
            return { tours.data() + ant * townCount, townCount };
        }
        std::span<const std::int32_t> tour(std::size_t ant) const
        {
            return { tours.data() + ant * townCount, townCount };
        }
    };

    // The trails of a run and the weights the ants draw with.
    //
    // Uniform: every off-diagonal trail holds the same value, so tau^alpha is a common factor of
    // all weights of a step and cancels while it is positive: the weights reduce to eta^beta,
    // computed once per run (or -eta^beta when the factor is negative, and no weight at all
    // when it is 0 or not finite, as the products would give).
    //
    // Ant System and MAX-MIN keep a trail per edge and recompute tau^alpha * eta^beta once per
    // iteration. Ants lay 1 / L (Q = 1). Tables may hold zero and negative distances, so L is
    // measured from a floor: L + max(0, 1 - B), with B the sum of each town's shortest outgoing
    // distance, which no tour undercuts. Every measured length is then at least 1, so no
    // deposit or tau_max divides by zero or turns negative; on tables where B >= 1 it is the
    // length itself.
    class ColonyTrails {
    public:
        ColonyTrails(const TDynamicMasNN& distances, const AntColonyOptions& options)
            : m_options(options)
            , m_townCount(sizeOf(distances.townCount()))
            , m_visibility(visibilityWeights(distances, options.beta, 1.0))
            , m_commonTrail(options.initialPheromone)
        {
            if (m_options.rule == AntDepositRule::Uniform)
                return;
            TourLengthValue floor = 0;
            for (int from = 0; from < distances.townCount(); ++from) {
                std::int32_t shortest = std::numeric_limits<std::int32_t>::max();
                for (int to = 0; to < distances.townCount(); ++to)
                    if (to != from)
                        shortest = std::min(shortest, distances.at(from, to));
                floor += shortest;
            }
            m_lengthOffset = std::max<TourLengthValue>(0, 1 - floor);
            m_trails.assign(m_townCount * m_townCount, options.initialPheromone);
            m_weights.resize(m_townCount * m_townCount);
            weightsChanged();
        }

        std::span<const double> weights() const
        {
            if (m_options.rule != AntDepositRule::Uniform)
                return m_weights;
            // When the factor is 0 or not finite the choice is uniform and the weights unused.
            return commonFactor() < 0.0 && !m_negatedVisibility.empty() ? m_negatedVisibility
                                                                        : m_visibility;
        }

        // The trails, row-major, for a picture of them: the common trail off the diagonal under
        // the uniform rule.
        void copyTrails(std::vector<double>& trails) const
        {
            if (m_options.rule != AntDepositRule::Uniform) {
                trails = m_trails;
                return;
            }
            trails.assign(m_townCount * m_townCount, m_commonTrail);
            for (std::size_t town = 0; town < m_townCount; ++town)
                trails[town * m_townCount + town] = 0;
        }

        bool uniformChoice() const
        {
            if (m_options.rule != AntDepositRule::Uniform)
                return false;
            const double factor = commonFactor();
            return !(std::isfinite(factor) && factor != 0.0);
        }

        // Before the ants of the next iteration start.
        void prepare(const TDynamicMasNN& distances)
        {
            if (m_options.rule == AntDepositRule::Uniform && m_negatedVisibility.empty()
                && commonFactor() < 0.0)
                m_negatedVisibility = visibilityWeights(distances, m_options.beta, -1.0);
        }

        // After the ants of iteration `iteration` (from 0): `best` is the shortest tour so far,
        // `improved` tells whether this iteration shortened it.
        void update(std::uint64_t iteration, const IterationAnts& ants, const SearchResult& best,
            bool improved)
        {
            switch (m_options.rule) {
            case AntDepositRule::Uniform:
                updateCommonTrail(ants, best.bestLength);
                return;
            case AntDepositRule::AntSystem:
                evaporate();
                for (std::size_t ant = 0; ant < ants.lengths.size(); ++ant)
                    lay(ants.tour(ant), ants.lengths[ant]);
                break;
            case AntDepositRule::MaxMin:
                updateMaxMin(iteration, ants, best, improved);
                break;
            }
            weightsChanged();
        }

    private:
        double commonFactor() const { return power(m_commonTrail, m_options.alpha); }

        // A tour of length 0 or less would divide by zero or turn the deposit round; it adds
        // nothing.
        void updateCommonTrail(const IterationAnts& ants, TourLengthValue bestLength)
        {
            double deposit = 0.0;
            for (const TourLengthValue length : ants.lengths) {
                if (length > 0)
                    deposit += static_cast<double>(bestLength) / static_cast<double>(length);
            }
            m_commonTrail = (1.0 - m_options.rho) * m_commonTrail + deposit;
        }

        double measured(TourLengthValue length) const
        {
            return static_cast<double>(length + m_lengthOffset);
        }

        void evaporate()
        {
            const double kept = 1.0 - m_options.rho;
            for (double& trail : m_trails)
                trail = drawableWeight(trail * kept);
        }

        void lay(std::span<const std::int32_t> tour, TourLengthValue length)
        {
            const double deposit = 1.0 / measured(length);
            for (std::size_t k = 0; k < tour.size(); ++k) {
                const auto from = static_cast<std::size_t>(tour[k] - 1);
                const auto to = static_cast<std::size_t>(tour[(k + 1) % tour.size()] - 1);
                m_trails[from * m_townCount + to] += deposit;
            }
        }

        // The trails start at tau_max of the first iteration's best tour: until then they are
        // equal and the first ants follow visibility alone. The trails are reset the same way
        // after stagnationLimit iterations without a shorter best tour.
        void updateMaxMin(std::uint64_t iteration, const IterationAnts& ants,
            const SearchResult& best, bool improved)
        {
            const double maxTrail = 1.0 / (m_options.rho * measured(best.bestLength));
            const double root = std::pow(bestTourChance, 1.0 / static_cast<double>(m_townCount));
            const double choicesPerStep
                = std::max(static_cast<double>(m_townCount) / 2.0 - 1.0, 1.0);
            const double minTrail
                = std::min(maxTrail, maxTrail * (1.0 - root) / (choicesPerStep * root));
            m_sinceImproved = improved ? 0 : m_sinceImproved + 1;
            if (iteration == 0 || m_sinceImproved >= stagnationLimit) {
                std::fill(m_trails.begin(), m_trails.end(), maxTrail);
                m_sinceImproved = 0;
                m_sinceReset = 0;
            }
            evaporate();
            if (m_sinceReset++ % bestSoFarPeriod == bestSoFarPeriod - 1)
                lay(best.bestTour, best.bestLength);
            else
                lay(ants.tour(ants.best), ants.lengths[ants.best]);
            for (double& trail : m_trails)
                trail = std::clamp(trail, minTrail, maxTrail);
        }

        void weightsChanged()
        {
            for (std::size_t edge = 0; edge < m_trails.size(); ++edge)
                m_weights[edge]
                    = drawableWeight(power(m_trails[edge], m_options.alpha) * m_visibility[edge]);
        }

        const AntColonyOptions& m_options;
        std::size_t m_townCount;
        std::vector<double> m_visibility;
        std::vector<double> m_negatedVisibility;
        // Uniform: the value of every off-diagonal trail; the diagonal is never weighed.
        double m_commonTrail;
        // Ant System and MAX-MIN: row-major trails and the weights drawn from them.
        std::vector<double> m_trails;
        std::vector<double> m_weights;
        TourLengthValue m_lengthOffset = 0;
        std::uint64_t m_sinceImproved = 0;
        std::uint64_t m_sinceReset = 0;
    };

    // Below this much work an iteration (ants × towns², as the long-run question counts it) its
    // ants are built on the calling thread: handing them out would cost more than it saves.
    constexpr double workForThreads = 1 << 18;

    // A random stream that counts its draws.
    class CountedRandom {
    public:
        using result_type = RandomEngine::result_type;
        static constexpr result_type min() { return RandomEngine::min(); }
        static constexpr result_type max() { return RandomEngine::max(); }

        explicit CountedRandom(const RandomEngine& engine)
            : m_engine(engine)
        {
        }
        result_type operator()()
        {
            ++m_draws;
            return m_engine();
        }
        std::uint64_t draws() const { return m_draws; }
        const RandomEngine& engine() const { return m_engine; }

    private:
        RandomEngine m_engine;
        std::uint64_t m_draws = 0;
    };

    // The ants of one iteration draw from one stream, one after another, as they always have:
    // an ant's tour depends on the draws of every ant before it. To build them on several
    // threads the ants are cut into shares of consecutive ants, and each share starts at the
    // place in the stream where the ants before it leave it when each draws once a step (twice
    // when the choice is uniform), as they do but for a draw that lands on no slice. Once all
    // are built, each share is checked in order against where the one before it really left
    // the stream, and one that started elsewhere is built again from there on the calling
    // thread. So the tours of a seed are those of one thread, whatever the number of threads.
    class ColonyShares {
    public:
        ColonyShares(const TDynamicMasNN& distances, const AntColonyOptions& options,
            std::size_t antCount, int threads)
            : m_distances(distances)
            , m_localSearch(options.localSearch)
            , m_townCount(sizeOf(distances.townCount()))
        {
            const auto shareCount = static_cast<std::size_t>(std::max(threads, 1));
            for (std::size_t share = 0; share < shareCount; ++share)
                m_shares.push_back(std::make_unique<Share>(distances, options.localSearch,
                    share * antCount / shareCount, (share + 1) * antCount / shareCount));
            if (shareCount > 1)
                m_crew = std::make_unique<WorkCrew>(static_cast<int>(shareCount) - 1);
        }

        // The ant walk and the local search of the calling thread, for a run watched ant by ant.
        AntWalk& walk() { return m_shares.front()->walk; }
        TourImprover& improver() { return m_shares.front()->improver; }

        // Builds every ant of `ants` from the start towns `startOrder`, drawing from `stream`.
        void build(IterationAnts& ants, const TDynamicMasN& startOrder, const RandomEngine& stream,
            std::span<const double> weights, bool uniformChoice)
        {
            const auto buildShare
                = [&](Share& share, const RandomEngine& from, std::uint64_t start) {
                      CountedRandom random(from);
                      for (std::size_t ant = share.firstAnt; ant < share.endAnt; ++ant) {
                          const std::span<std::int32_t> tour = ants.tour(ant);
                          tour[0] = startOrder[ant % m_townCount + 1];
                          share.walk.build(tour, weights, random, uniformChoice);
                          TourLengthValue length = TourLength(tour, m_distances);
                          if (m_localSearch != AntLocalSearch::None)
                              length = share.improver.improve(tour, length);
                          ants.lengths[ant] = length;
                      }
                      share.start = start;
                      share.end = start + random.draws();
                      share.endEngine = random.engine();
                  };
            if (!m_crew) {
                buildShare(*m_shares.front(), stream, 0);
                return;
            }
            const std::uint64_t drawsPerAnt = (m_townCount - 1) * (uniformChoice ? 2 : 1);
            m_crew->run(static_cast<int>(m_shares.size()), [&](int index) {
                Share& share = *m_shares[static_cast<std::size_t>(index)];
                const std::uint64_t start = share.firstAnt * drawsPerAnt;
                RandomEngine from = stream;
                from.discard(start);
                buildShare(share, from, start);
            });
            for (std::size_t index = 1; index < m_shares.size(); ++index) {
                const Share& before = *m_shares[index - 1];
                if (m_shares[index]->start != before.end)
                    buildShare(*m_shares[index], before.endEngine, before.end);
            }
        }

    private:
        struct Share {
            Share(const TDynamicMasNN& distances, AntLocalSearch localSearch, std::size_t first,
                std::size_t afterLast)
                : firstAnt(first)
                , endAnt(afterLast)
                , walk(sizeOf(distances.townCount()))
                , improver(distances, localSearch)
            {
            }
            std::size_t firstAnt;
            std::size_t endAnt;
            AntWalk walk;
            TourImprover improver;
            // Where in the iteration's stream its ants started and where they left it.
            std::uint64_t start = 0;
            std::uint64_t end = 0;
            RandomEngine endEngine;
        };

        const TDynamicMasNN& m_distances;
        AntLocalSearch m_localSearch;
        std::size_t m_townCount;
        std::vector<std::unique_ptr<Share>> m_shares;
        // Last: its threads stop before the shares go.
        std::unique_ptr<WorkCrew> m_crew;
    };

} // namespace

void CheckAntColonyOptions(const AntColonyOptions& options)
{
    using Option = InvalidAntOptionError::Option;
    const auto exponentOk
        = [](double exponent) { return std::isfinite(exponent) && exponent >= 0; };
    if (!exponentOk(options.alpha))
        throw InvalidAntOptionError(Option::Alpha);
    if (!exponentOk(options.beta))
        throw InvalidAntOptionError(Option::Beta);
    if (!(options.rho > 0 && options.rho <= 1))
        throw InvalidAntOptionError(Option::Rho);
    if (!(options.initialPheromone > 0 && std::isfinite(options.initialPheromone)))
        throw InvalidAntOptionError(Option::InitialPheromone);
    if (options.iterationsPerTown < 1)
        throw InvalidAntOptionError(Option::IterationsPerTown);
    if (options.antsPerIteration < 0)
        throw InvalidAntOptionError(Option::AntsPerIteration);
    switch (options.rule) {
    case AntDepositRule::Uniform:
    case AntDepositRule::AntSystem:
    case AntDepositRule::MaxMin:
        break;
    default:
        throw InvalidAntOptionError(Option::Rule);
    }
    switch (options.localSearch) {
    case AntLocalSearch::None:
    case AntLocalSearch::TwoOpt:
    case AntLocalSearch::OrOpt:
    case AntLocalSearch::LinKernighan:
        break;
    default:
        throw InvalidAntOptionError(Option::LocalSearch);
    }
}

AntColonyOptions MaxMinTwoOptOptions()
{
    AntColonyOptions options;
    options.rule = AntDepositRule::MaxMin;
    options.localSearch = AntLocalSearch::TwoOpt;
    options.rho = 0.02;
    options.iterationsPerTown = 2;
    options.antsPerIteration = 10;
    return options;
}

int AntColonyThreads(const AntColonyOptions& options, int townCount)
{
    const auto towns = static_cast<double>(std::max(townCount, 0));
    const std::size_t antCount
        = options.antsPerIteration == 0 ? sizeOf(townCount) : sizeOf(options.antsPerIteration);
    if (static_cast<double>(antCount) * towns * towns < workForThreads)
        return 1;
    return static_cast<int>(std::min<std::size_t>(
        static_cast<std::size_t>(SearchThreads()), std::max<std::size_t>(antCount, 1)));
}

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
    std::vector<double> weights(townCount * townCount);
    for (std::size_t from = 0; from < townCount; ++from)
        for (std::size_t to = 0; to < townCount; ++to)
            weights[from * townCount + to] = ownedWeight(
                RealPower(alpha, pheromone[from][to]) * RealPower(beta, visibility[from][to]));
    AntWalk(townCount).build(tour, weights, random, false);
}

SearchResult SolveAntColony(
    const TDynamicMasNN& distances, SearchProgress& progress, const AntColonyOptions& options)
{
    CheckAntColonyOptions(options);
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    const std::size_t size = sizeOf(townCount);

    SearchResult result;
    result.bestTour.resize(size);
    std::iota(result.bestTour.begin(), result.bestTour.end(), 1);
    result.bestLength = TourLength(result.bestTour, distances);

    ColonyTrails trails(distances, options);
    const std::size_t antCount
        = options.antsPerIteration == 0 ? size : sizeOf(options.antsPerIteration);
    ColonyShares shares(distances, options, antCount, AntColonyThreads(options, townCount));
    AntWalk& walk = shares.walk();
    TourImprover& improver = shares.improver();
    IterationAnts ants { size, std::vector<std::int32_t>(antCount * size),
        std::vector<TourLengthValue>(antCount), 0 };

    const std::uint64_t iterations = static_cast<std::uint64_t>(options.iterationsPerTown)
        * static_cast<std::uint64_t>(townCount);
    progress.begin(iterations);
    std::vector<double> pictureTrails;
    for (std::uint64_t iteration = 0; iteration < iterations; ++iteration) {
        // Asked each iteration, so a run paused midway goes on ant by ant.
        const bool steps = progress.wantsSteps();
        if (steps)
            trails.copyTrails(pictureTrails);
        RandomEngine random(iterationSeed(options.seed ? *options.seed : ClockSeed(), iteration));
        const TDynamicMasN startOrder = RandomStartOrder(townCount, random);
        trails.prepare(distances);
        const std::span<const double> weights = trails.weights();
        const bool uniformChoice = trails.uniformChoice();
        bool improved = false;
        // Unwatched, the ants are built first, on the run's threads, and looked at in order.
        if (!steps)
            shares.build(ants, startOrder, random, weights, uniformChoice);
        for (std::size_t ant = 0; ant < antCount; ++ant) {
            const std::span<std::int32_t> tour = ants.tour(ant);
            if (steps) {
                tour[0] = startOrder[ant % size + 1];
                walk.build(tour, weights, random, uniformChoice);
                TourLengthValue built = TourLength(tour, distances);
                if (options.localSearch != AntLocalSearch::None)
                    built = improver.improve(tour, built);
                ants.lengths[ant] = built;
            }
            const TourLengthValue length = ants.lengths[ant];
            if (length < ants.lengths[ants.best] || ant == 0)
                ants.best = ant;
            if (length < result.bestLength) {
                result.bestLength = length;
                result.bestTour.assign(tour.begin(), tour.end());
                improved = true;
            }
            if (steps) {
                StepEvent event;
                event.kind = StepKind::AntTour;
                event.number = iteration * antCount + ant + 1;
                event.total = iterations * antCount;
                event.path = tour;
                event.length = length;
                event.best = result.bestLength;
                const StepValue values[] = { { "ant", static_cast<double>(ant + 1) },
                    { "iteration", static_cast<double>(iteration + 1) } };
                event.values = values;
                event.pairWeights = pictureTrails;
                if (!progress.step(event)) {
                    result.stopped = true;
                    return result;
                }
            }
        }
        trails.update(iteration, ants, result, improved);
        if (improved)
            progress.improved(result.bestLength, result.bestTour);
        if (steps) {
            trails.copyTrails(pictureTrails);
            StepEvent event;
            event.kind = StepKind::Iteration;
            event.number = iteration + 1;
            event.total = iterations;
            event.path = ants.tour(ants.best);
            event.length = ants.lengths[ants.best];
            event.best = result.bestLength;
            event.pairWeights = pictureTrails;
            if (!progress.step(event)) {
                result.stopped = true;
                break;
            }
        }
        progress.iterationFinished(iteration + 1, ants.lengths[ants.best], result.bestLength);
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
    CheckAntColonyOptions(options);
    if (grid.townCount() < 2)
        throw TooFewTownsError(grid.townCount());
    return SolveAntColony(ReadDistanceMatrix(grid), progress, options);
}

} // namespace UZadacha
