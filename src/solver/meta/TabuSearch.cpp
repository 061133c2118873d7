/*
 * Runs a tabu search over 2-opt moves on an ArrayTour. Each iteration scores, for every town and
 * each of its candidate neighbours, two position pairs. It keeps the best move that is either not
 * tabu or beats the best tour, and otherwise the least bad tabu move. It applies that move and
 * records the two removed edges in TabuEdges until iteration + tenure. After stallLimit iterations
 * without a new best, the search resumes from a fixed-sequence double bridge of the best tour with
 * an empty tabu table. The best tour is published every 64 iterations and once at the end.
 */
#include "TabuSearch.h"

#include "core/SolverErrors.h"
#include "solver/common/ArrayTour.h"
#include "solver/common/NeighbourLists.h"
#include "solver/construction/TourConstruction.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace UZadacha {

namespace {

    // Twelve: the clustered pr439 needs more than eight to come within 5 % (see the README).
    constexpr int candidateCount = 12;

    // When each edge (as a pair of towns, either way) taken out stops being tabu.
    class TabuEdges {
    public:
        // Adding a pair that is already there overwrites its expiry iteration.
        void add(std::size_t a, std::size_t b, std::uint64_t until) { m_until[key(a, b)] = until; }
        bool tabu(std::size_t a, std::size_t b, std::uint64_t iteration) const
        {
            const auto found = m_until.find(key(a, b));
            // An edge added at iteration t with expiry t + tenure is tabu in iterations t+1
            // through t+tenure-1. With a tenure of 1 it is tabu in none of them.
            return found != m_until.end() && found->second > iteration;
        }
        // Drops the edges no longer tabu, so the table holds about 2 * tenure of them.
        void prune(std::uint64_t iteration)
        {
            std::erase_if(m_until, [&](const auto& entry) { return entry.second <= iteration; });
        }

    private:
        static std::uint64_t key(std::size_t a, std::size_t b)
        {
            // The smaller town goes in the high 32 bits, so (a, b) and (b, a) share one key; for
            // example, (5, 3) gives 3 << 32 | 5. Keys are distinct for town numbers below 2^32.
            return (static_cast<std::uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
        }
        std::unordered_map<std::uint64_t, std::uint64_t> m_until;
    };

    // The next of a fixed sequence of numbers (splitmix64): the kicks are the same in every run.
    std::uint64_t nextKickNumber(std::uint64_t& state)
    {
        // The state is advanced before mixing, so each call returns the next number and the
        // caller's state carries the sequence from one kick to the next.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A double bridge of three short neighbouring segments from a place the sequence picks:
    // A B C D becomes A C B D, a change no 2-opt move undoes in one step.
    TDynamicMasN kicked(const TDynamicMasN& tour, std::uint64_t& state)
    {
        const std::size_t n = tour.size();
        // Segment lengths run from 1 up to n / 4, capped at 30. For example, with n = 100 the
        // value third is at most 75, and for any n of 4 or more it stays below n.
        const std::size_t longest = std::clamp<std::size_t>(n / 4, 1, 30);
        const std::size_t start = nextKickNumber(state) % n;
        const std::size_t first = 1 + nextKickNumber(state) % longest;
        const std::size_t second = first + 1 + nextKickNumber(state) % longest;
        const std::size_t third = second + 1 + nextKickNumber(state) % longest;
        // The tour is rotated so that the kick starts at position 0. For example, with first 2,
        // second 4 and third 7, towns 0..9 become 0 1 4 5 6 2 3 7 8 9.
        TDynamicMasN rotated(n);
        for (std::size_t k = 0; k < n; ++k)
            rotated[k] = tour[(start + k) % n];
        // Reached only on fewer than four towns, where the three segments do not fit; the kick is
        // then just the rotation.
        if (third >= n)
            return rotated;
        TDynamicMasN result(rotated.begin(), rotated.begin() + static_cast<std::ptrdiff_t>(first));
        result.insert(result.end(), rotated.begin() + static_cast<std::ptrdiff_t>(second),
            rotated.begin() + static_cast<std::ptrdiff_t>(third));
        result.insert(result.end(), rotated.begin() + static_cast<std::ptrdiff_t>(first),
            rotated.begin() + static_cast<std::ptrdiff_t>(second));
        result.insert(
            result.end(), rotated.begin() + static_cast<std::ptrdiff_t>(third), rotated.end());
        return result;
    }

    // A candidate move with its positions and length change. Here tabu records that the move was
    // admitted by beating the best tour, or came from the fallback, and found marks that a move
    // was recorded.
    struct Move {
        std::size_t i = 0;
        std::size_t j = 0;
        TourLengthValue delta = 0;
        bool tabu = false;
        bool found = false;
    };

} // namespace

// A value of 0 is allowed for both options and means the value is derived from the town count.
void CheckTabuOptions(const TabuOptions& options)
{
    if (options.tenure < TabuLimits::shortestTenure)
        throw InvalidMetaheuristicOptionError("tenure");
    if (options.iterations < TabuLimits::fewestIterations)
        throw InvalidMetaheuristicOptionError("iterations");
}

int TabuTenure(const TabuOptions& options, int townCount)
{
    // For example, 57 towns give a tenure of 5, and 5 towns give 1.
    return options.tenure > 0 ? options.tenure : std::max(townCount / 10, 1);
}

int TabuIterations(const TabuOptions& options, int townCount)
{
    // For example, 100 towns give 2000 iterations.
    return options.iterations > 0 ? options.iterations : 20 * townCount;
}

SearchResult SolveTabu(
    const TDynamicMasNN& distances, SearchProgress& progress, const TabuOptions& options)
{
    CheckTabuOptions(options);
    const int townCount = distances.townCount();
    if (townCount < 2)
        throw TooFewTownsError(townCount);
    const auto iterations = static_cast<std::uint64_t>(TabuIterations(options, townCount));
    const auto tenure = static_cast<std::uint64_t>(TabuTenure(options, townCount));
    TDynamicMasN first = NearestNeighbourTour(distances);
    SearchResult result = TourResult(first, distances);
    progress.begin(iterations);
    progress.improved(result.bestLength, result.bestTour);
    // Below four towns every two positions are neighbours, so consider would accept no move.
    if (townCount < 4)
        return result;

    const bool symmetric = IsSymmetric(distances);
    ArrayTour current(distances, symmetric);
    current.assign(first);
    const NeighbourLists candidates(distances, candidateCount, NeighbourLists::Direction::Outgoing,
        NeighbourLists::Candidates::Quadrants);
    TabuEdges tabuEdges;
    TDynamicMasN bestTour = first;
    TourLengthValue bestLength = current.length();
    const bool steps = progress.wantsSteps();
    TDynamicMasN stepTour;
    std::array<std::int32_t, 8> stepEdges {};
    const std::size_t n = current.size();
    // A search that finds no better tour for this long is going round in circles: it goes back
    // to its best tour, kicked, with no edge tabu.
    const std::uint64_t stallLimit = std::max<std::uint64_t>(2 * tenure, 20);
    std::uint64_t lastBest = 0;
    // The state starts at 0 in every call, so the same kicks repeat in every run.
    std::uint64_t kickState = 0;

    for (std::uint64_t iteration = 1; iteration <= iterations; ++iteration) {
        Move chosen;
        Move fallback;
        // A move of positions (i, j) takes out the edges after i and after j and puts in
        // i -> j and succ(i) -> succ(j).
        const auto consider = [&](std::size_t i, std::size_t j) {
            // The pairs skipped here would remove edges that share a town.
            if (i == j || current.step(i, 1) == j || current.step(j, 1) == i)
                return;
            const TourLengthValue delta = current.twoOptDelta(i, j);
            // Only a move better than the current choice is examined further, which saves the tabu
            // lookups. The fallback can miss such moves, but it is used only when nothing was
            // chosen.
            if (chosen.found && delta >= chosen.delta)
                return;
            const std::size_t a = current.townAt(i);
            const std::size_t b = current.townAt(j);
            const std::size_t afterA = current.townAt(current.step(i, 1));
            const std::size_t afterB = current.townAt(current.step(j, 1));
            const bool tabu
                = tabuEdges.tabu(a, b, iteration) || tabuEdges.tabu(afterA, afterB, iteration);
            // A tabu move is admitted only if it leads below the best length. Otherwise it may
            // only become the fallback.
            if (tabu && current.length() + delta >= bestLength) {
                if (!fallback.found || delta < fallback.delta)
                    fallback = { i, j, delta, true, true };
                return;
            }
            chosen = { i, j, delta, tabu, true };
        };
        for (std::size_t a = 0; a < n; ++a) {
            const std::size_t i = current.positionOf(a);
            for (const std::uint32_t b : candidates.of(a)) {
                const std::size_t j = current.positionOf(b);
                // The new edge a -> b after a, or before it: pred(a) -> pred(b) and a -> b.
                consider(i, j);
                consider(current.step(i, -1), current.step(j, -1));
            }
        }
        // Every move tabu: the least bad of them, so the search goes on.
        if (!chosen.found)
            chosen = fallback;
        // Reached only when no position pair gave any move at all.
        if (!chosen.found)
            break;
        // The towns are read before twoOpt, because the move changes the positions.
        const std::size_t a = current.townAt(chosen.i);
        const std::size_t b = current.townAt(chosen.j);
        const std::size_t afterA = current.townAt(current.step(chosen.i, 1));
        const std::size_t afterB = current.townAt(current.step(chosen.j, 1));
        current.twoOpt(chosen.i, chosen.j);
        // The removed edges are a -> afterA and b -> afterB, and these are the pairs that become
        // tabu.
        tabuEdges.add(a, afterA, iteration + tenure);
        tabuEdges.add(b, afterB, iteration + tenure);
        if (iteration % tenure == 0)
            tabuEdges.prune(iteration);
        const bool improved = current.length() < bestLength;
        if (improved) {
            bestLength = current.length();
            current.copyTo(bestTour);
            lastBest = iteration;
        } else if (iteration - lastBest >= stallLimit && n >= 8) {
            current.assign(kicked(bestTour, kickState));
            tabuEdges = TabuEdges();
            lastBest = iteration;
        }
        if (steps) {
            stepTour = current.towns();
            // Towns are shown from 1. The first two pairs are the removed edges and the last two
            // the added ones, as removedEdges = 2 marks. After a kick, the path shows the kicked
            // tour while the edges describe the move made before it.
            stepEdges = { static_cast<std::int32_t>(a + 1), static_cast<std::int32_t>(afterA + 1),
                static_cast<std::int32_t>(b + 1), static_cast<std::int32_t>(afterB + 1),
                static_cast<std::int32_t>(a + 1), static_cast<std::int32_t>(b + 1),
                static_cast<std::int32_t>(afterA + 1), static_cast<std::int32_t>(afterB + 1) };
            StepEvent event;
            event.kind = StepKind::Move;
            event.number = iteration;
            event.total = iterations;
            event.path = stepTour;
            event.edges = stepEdges;
            event.removedEdges = 2;
            event.length = current.length();
            event.best = bestLength;
            const StepValue values[] = { { "tabu", chosen.tabu ? 1.0 : 0.0 } };
            event.values = values;
            if (!progress.step(event)) {
                result.stopped = true;
                break;
            }
        }
        progress.iterationFinished(iteration, current.length(), bestLength);
        // Publishing every 64 iterations spreads out the cost of TourResult. For example, a best
        // found at iteration 70 is shown at iteration 128.
        if (iteration % 64 == 0 && bestLength < result.bestLength) {
            result = TourResult(bestTour, distances);
            progress.improved(result.bestLength, result.bestTour);
        }
        if (!progress.advance(iteration)) {
            result.stopped = true;
            break;
        }
    }
    // The result may be replaced below, so the stop flag is saved first and restored afterwards.
    const bool stopped = result.stopped;
    if (bestLength < result.bestLength) {
        result = TourResult(bestTour, distances);
        progress.improved(result.bestLength, result.bestTour);
    }
    result.stopped = stopped;
    return result;
}

} // namespace UZadacha
