/*
 * Runs a genetic search for a short closed tour. SolveGenetic seeds a population with one
 * nearest-neighbour tour and shuffled tours, each passed through the chosen local search. Each
 * generation then copies the best individual into slot 0 and fills every other slot with a child
 * of two tournament winners, made by order crossover or edge recombination, sometimes mutated by a
 * double bridge and then improved. Tours are vectors of town numbers 1 ... n from index 0, and the
 * helpers index their tables by town minus one. The buffers the helpers work in are made once per
 * run and reused for every child.
 */
#include "GeneticAlgorithm.h"

#include "core/RandomDistances.h"
#include "core/SolverErrors.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace UZadacha {

namespace {

    // Two draws, with replacement, so an individual can meet itself; the shorter wins and a tie
    // keeps the first draw.
    constexpr int tournamentSize = 2;

    // The length is the one after local search, and it is what tournaments and the elitist copy
    // compare.
    struct Individual {
        TDynamicMasN tour;
        TourLengthValue length = 0;
    };

    // Uniform over 0 ... count - 1 inclusive, so callers pass a count of at least 1.
    std::size_t drawBelow(std::size_t count, RandomEngine& random)
    {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    }

    // Returns an index into population, not a copy.
    std::size_t tournament(const std::vector<Individual>& population, RandomEngine& random)
    {
        std::size_t winner = drawBelow(population.size(), random);
        for (int round = 1; round < tournamentSize; ++round) {
            const std::size_t rival = drawBelow(population.size(), random);
            if (population[rival].length < population[winner].length)
                winner = rival;
        }
        return winner;
    }

    // The positions first ... last of `first` stay where they are; the other places are filled
    // from after `last` on with the towns of `second` from after `last` on, skipping those taken.
    void orderCrossover(const TDynamicMasN& first, const TDynamicMasN& second, TDynamicMasN& child,
        std::vector<char>& taken, RandomEngine& random)
    {
        // Example: n = 6, from = 1, to = 3, first = [1 2 3 4 5 6], second = [3 5 1 6 2 4]. The
        // child keeps 2 3 4 at places 1 ... 3. Second is read from index 4 on as 2 4 3 5 1 6, and
        // the untaken 5, 1, 6 go to places 4, 5, 0, giving [6 2 3 4 5 1]. from may equal to.
        const std::size_t n = first.size();
        std::size_t from = drawBelow(n, random);
        std::size_t to = drawBelow(n, random);
        if (from > to)
            std::swap(from, to);
        // taken is shared between children, so it is cleared on every call; it must hold n
        // entries.
        std::fill(taken.begin(), taken.end(), 0);
        child.assign(n, 0);
        for (std::size_t k = from; k <= to; ++k) {
            child[k] = first[k];
            taken[static_cast<std::size_t>(first[k] - 1)] = 1;
        }
        // Exactly n - (to - from + 1) towns of second are untaken, so place wraps once and stops
        // just before from, filling every gap.
        std::size_t place = (to + 1) % n;
        for (std::size_t k = 0; k < n; ++k) {
            const std::int32_t town = second[(to + 1 + k) % n];
            if (taken[static_cast<std::size_t>(town - 1)])
                continue;
            child[place] = town;
            place = (place + 1) % n;
        }
    }

    // Each town's neighbours in either parent, up to four.
    class EdgeTable {
    public:
        // Four slots suffice because each parent adds two neighbours and add drops duplicates.
        explicit EdgeTable(std::size_t townCount)
            : m_neighbours(townCount)
            , m_counts(townCount)
        {
        }

        // Only the counts are reset; entries past a town's count are stale and never read. Each
        // edge is added from both of its ends, so the lists are symmetric.
        void fill(const TDynamicMasN& first, const TDynamicMasN& second)
        {
            std::fill(m_counts.begin(), m_counts.end(), 0);
            for (const TDynamicMasN* parent : { &first, &second }) {
                const std::size_t n = parent->size();
                for (std::size_t k = 0; k < n; ++k) {
                    const auto town = static_cast<std::uint32_t>((*parent)[k] - 1);
                    add(town, static_cast<std::uint32_t>((*parent)[(k + 1) % n] - 1));
                    add(town, static_cast<std::uint32_t>((*parent)[(k + n - 1) % n] - 1));
                }
            }
        }

        // Only the first count entries, which are the neighbours not yet removed.
        std::span<const std::uint32_t> of(std::size_t town) const
        {
            return { m_neighbours[town].data(), m_counts[town] };
        }

        // Since the lists are symmetric, clearing town from each of its neighbours' lists removes
        // it everywhere. The last entry is swapped into the gap, so the order is not kept. Town's
        // own list is left as it is.
        void remove(std::size_t town)
        {
            for (const std::uint32_t other : of(town)) {
                auto& list = m_neighbours[other];
                auto& count = m_counts[other];
                for (std::size_t k = 0; k < count; ++k)
                    if (list[k] == town) {
                        list[k] = list[--count];
                        break;
                    }
            }
        }

    private:
        // A neighbour shared by both parents is stored once.
        void add(std::uint32_t town, std::uint32_t other)
        {
            auto& list = m_neighbours[town];
            auto& count = m_counts[town];
            for (std::size_t k = 0; k < count; ++k)
                if (list[k] == other)
                    return;
            list[count++] = other;
        }

        std::vector<std::array<std::uint32_t, 4>> m_neighbours;
        std::vector<std::size_t> m_counts;
    };

    // From the first parent's first town, each step goes to the neighbour (in either parent)
    // with the fewest neighbours left, ties by chance; where none is left, to the nearest of a
    // few unvisited towns drawn by chance.
    void edgeRecombination(const TDynamicMasN& first, const TDynamicMasN& second,
        TDynamicMasN& child, EdgeTable& edges, std::vector<std::uint32_t>& unvisited,
        std::vector<std::uint32_t>& placeOf, const TDynamicMasNN& distances, RandomEngine& random)
    {
        // unvisited holds the towns not yet placed, and placeOf[town] is that town's index in it,
        // so a town is removed in constant time.
        const std::size_t n = first.size();
        edges.fill(first, second);
        unvisited.resize(n);
        placeOf.resize(n);
        std::iota(unvisited.begin(), unvisited.end(), 0U);
        std::iota(placeOf.begin(), placeOf.end(), 0U);
        // Swaps the last unvisited town into the visited town's place, then drops the town from
        // the edge table so it can never be a candidate again.
        const auto visit = [&](std::size_t town) {
            const std::uint32_t place = placeOf[town];
            const std::uint32_t last = unvisited.back();
            unvisited[place] = last;
            placeOf[last] = place;
            unvisited.pop_back();
            edges.remove(town);
        };
        child.resize(n);
        auto current = static_cast<std::size_t>(first[0] - 1);
        for (std::size_t k = 0;; ++k) {
            child[k] = static_cast<std::int32_t>(current + 1);
            const std::span<const std::uint32_t> options = edges.of(current);
            std::array<std::uint32_t, 4> candidates {};
            std::size_t candidateCount = 0;
            // Starting above the maximum of four means the first option always sets fewest.
            // Example: options left with 3, 2 and 2 neighbours keep the two with 2. The counts are
            // read before current is removed, so each still includes current, which shifts them
            // all by the same amount.
            std::size_t fewest = 5;
            for (const std::uint32_t town : options) {
                const std::size_t left = edges.of(town).size();
                if (left < fewest) {
                    fewest = left;
                    candidateCount = 0;
                }
                if (left == fewest)
                    candidates[candidateCount++] = town;
            }
            // Runs after the options span has been read. Breaking here leaves child with all n
            // towns.
            visit(current);
            if (unvisited.empty())
                break;
            // Candidates are still unvisited, because visited towns were removed from every list.
            if (candidateCount > 0) {
                current = candidates[drawBelow(candidateCount, random)];
                continue;
            }
            // At a dead end, five draws from the unvisited towns, with repeats allowed; the one
            // nearest to current is taken.
            constexpr int drawn = 5;
            std::size_t nearest = unvisited[drawBelow(unvisited.size(), random)];
            for (int d = 1; d < drawn; ++d) {
                const std::size_t town = unvisited[drawBelow(unvisited.size(), random)];
                if (distances.at(static_cast<int>(current), static_cast<int>(town))
                    < distances.at(static_cast<int>(current), static_cast<int>(nearest)))
                    nearest = town;
            }
            current = nearest;
        }
    }

    // Three cuts split the tour into A B C D; it becomes A C B D.
    void doubleBridge(TDynamicMasN& tour, TDynamicMasN& scratch, RandomEngine& random)
    {
        // Below eight towns, a swap of two random places (possibly the same place) is done
        // instead.
        const std::size_t n = tour.size();
        if (n < 8)
            return std::swap(tour[drawBelow(n, random)], tour[drawBelow(n, random)]);
        std::array<std::size_t, 3> cuts {};
        for (std::size_t& cut : cuts)
            cut = 1 + drawBelow(n - 1, random);
        std::sort(cuts.begin(), cuts.end());
        scratch.clear();
        scratch.insert(scratch.end(), tour.begin(), tour.begin() + cuts[0]);
        scratch.insert(scratch.end(), tour.begin() + cuts[1], tour.begin() + cuts[2]);
        scratch.insert(scratch.end(), tour.begin() + cuts[0], tour.begin() + cuts[1]);
        scratch.insert(scratch.end(), tour.begin() + cuts[2], tour.end());
        // The swap hands the old tour's buffer back as scratch for the next mutation.
        tour.swap(scratch);
    }

} // namespace

// Throws for the first failing option in this order. The negated range test on mutation also
// rejects NaN.
void CheckGeneticOptions(const GeneticOptions& options)
{
    if (options.population < GeneticLimits::smallestPopulation)
        throw InvalidMetaheuristicOptionError("population");
    if (options.generations < GeneticLimits::fewestGenerations)
        throw InvalidMetaheuristicOptionError("generations");
    if (options.crossover != GeneticCrossover::Order
        && options.crossover != GeneticCrossover::EdgeRecombination)
        throw InvalidMetaheuristicOptionError("crossover");
    if (!(options.mutation >= GeneticLimits::lowestMutation
            && options.mutation <= GeneticLimits::highestMutation))
        throw InvalidMetaheuristicOptionError("mutation");
    if (options.localSearch != AntLocalSearch::TwoOpt
        && options.localSearch != AntLocalSearch::None)
        throw InvalidMetaheuristicOptionError("localSearch");
}

SearchResult SolveGenetic(
    const TDynamicMasNN& distances, SearchProgress& progress, const GeneticOptions& options)
{
    CheckGeneticOptions(options);
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    const auto n = static_cast<std::size_t>(townCount);
    const auto size = static_cast<std::size_t>(options.population);
    // Without a seed, each run draws from the clock and cannot be repeated.
    RandomEngine random(options.seed ? *options.seed : ClockSeed());
    TourImprover improver(distances, options.localSearch);
    const auto improve = [&](Individual& individual) {
        individual.length
            = improver.improve(individual.tour, TourLength(individual.tour, distances));
    };

    // Asked before the first report, so a paused run waits at a step, not at a report point.
    const bool steps = progress.wantsSteps();
    // The progress total is the number of generations. The initial tours report advance(0), so
    // they do not count toward it.
    progress.begin(static_cast<std::uint64_t>(options.generations));
    SearchResult result;
    std::vector<Individual> population(size);
    for (std::size_t k = 0; k < size; ++k) {
        Individual& individual = population[k];
        // Slot 0 starts as the nearest-neighbour tour; every other slot is a shuffled permutation
        // of 1 ... n.
        if (k == 0) {
            individual.tour = NearestNeighbourTour(distances);
        } else {
            individual.tour.resize(n);
            std::iota(individual.tour.begin(), individual.tour.end(), 1);
            std::shuffle(individual.tour.begin(), individual.tour.end(), random);
        }
        improve(individual);
        // On thousands of towns one tour's local search takes a while: Stop is heard after each.
        if (!progress.advance(0)) {
            result.stopped = true;
            // Only the tours made so far are whole.
            population.resize(k + 1);
            break;
        }
    }
    // Returns the index of the first shortest individual.
    const auto bestOf = [](const std::vector<Individual>& individuals) {
        return static_cast<std::size_t>(
            std::min_element(individuals.begin(), individuals.end(),
                [](const Individual& a, const Individual& b) { return a.length < b.length; })
            - individuals.begin());
    };
    std::size_t best = bestOf(population);
    // TourResult replaces the whole result, including its stopped flag, so the flag is saved and
    // restored.
    const bool stoppedEarly = result.stopped;
    result = TourResult(population[best].tour, distances);
    result.stopped = stoppedEarly;
    progress.improved(result.bestLength, result.bestTour);
    if (stoppedEarly)
        return result;

    // next and population trade places each generation, so the tours keep their storage.
    std::vector<Individual> next(size);
    std::vector<char> taken(n);
    EdgeTable edges(n);
    std::vector<std::uint32_t> unvisited;
    std::vector<std::uint32_t> placeOf;
    TDynamicMasN scratch;
    const auto generations = static_cast<std::uint64_t>(options.generations);
    for (std::uint64_t generation = 1; generation <= generations; ++generation) {
        // Copying the elite means the best length never grows, and after the swap population[0]
        // holds the previous best.
        next[0] = population[best];
        TourLengthValue bestChild = noLength;
        for (std::size_t k = 1; k < size; ++k) {
            const TDynamicMasN& first = population[tournament(population, random)].tour;
            const TDynamicMasN& second = population[tournament(population, random)].tour;
            Individual& child = next[k];
            if (options.crossover == GeneticCrossover::Order)
                orderCrossover(first, second, child.tour, taken, random);
            else
                edgeRecombination(
                    first, second, child.tour, edges, unvisited, placeOf, distances, random);
            if (std::uniform_real_distribution<double>(0.0, 1.0)(random) < options.mutation)
                doubleBridge(child.tour, scratch, random);
            improve(child);
            bestChild = std::min(bestChild, child.length);
            // Reports generation - 1 during a generation, so the count moves only when a
            // generation finishes. A stop here discards the unfinished generation, and the result
            // keeps the last reported best.
            if (!progress.advance(generation - 1)) {
                result.stopped = true;
                break;
            }
        }
        if (result.stopped)
            break;
        population.swap(next);
        const TourLengthValue previousBest = population[0].length;
        best = bestOf(population);
        // The best is reported only on a strict improvement over the elite.
        if (population[best].length < previousBest) {
            result = TourResult(population[best].tour, distances);
            progress.improved(result.bestLength, result.bestTour);
        }
        if (steps) {
            double total = 0;
            for (const Individual& individual : population)
                total += static_cast<double>(individual.length);
            StepEvent event;
            event.kind = StepKind::Generation;
            event.number = generation;
            event.total = generations;
            event.path = population[best].tour;
            event.length = population[best].length;
            event.best = population[best].length;
            // The mean of the lengths, e.g. 10, 20 and 30 give 20. The array lives on the stack
            // for this step call.
            const StepValue values[] = { { "meanLength", total / static_cast<double>(size) } };
            event.values = values;
            if (!progress.step(event)) {
                result.stopped = true;
                break;
            }
        }
        // Passes the generation's shortest child and the best length so far.
        progress.iterationFinished(generation,
            bestChild == noLength ? population[best].length : bestChild, population[best].length);
        if (!progress.advance(generation)) {
            result.stopped = true;
            break;
        }
    }
    return result;
}

} // namespace UZadacha
